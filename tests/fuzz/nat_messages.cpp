// Fuzz target: the legacy program's network test reads its own messages and STUN Binding answers
// from whoever answers; on arbitrary bytes each reader either refuses them or gives fields that
// write back to what it read.
#include "FuzzCheck.h"
#include "legacy/NatMessages.h"
#include "legacy/StunMessage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NatMessage message;
    const NatRead read = ReadNatMessage(data, size, &message);
    if (read == NatRead::kMessage) {
        const std::vector<unsigned char> written = WriteNatMessage(message);
        Check(written.size() == size && std::equal(written.begin(), written.end(), data));
    }
    Check((read == NatRead::kTooLong) == (size > kNatMessageMaxBytes && size > 0 && data[0] == kNatMessageId));

    StunMessage stun;
    if (ReadStunMessage(data, size, &stun)) {
        // Unknown attributes are dropped on writing; what was read reads back the same.
        const std::vector<unsigned char> written = WriteStunMessage(stun);
        StunMessage again;
        Check(ReadStunMessage(written.data(), written.size(), &again));
        Check(again.type == stun.type && again.transaction == stun.transaction && again.changeIp == stun.changeIp &&
              again.changePort == stun.changePort && again.mapped == stun.mapped && again.other == stun.other &&
              again.origin == stun.origin);
    }
    IsStunFrame(data, size);
    GetNatMessageName(data, size);
    return 0;
}
