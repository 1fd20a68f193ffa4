// The edition of the running program.
#include "core/Edition.h"

#include "core/EditionTraits.h"

namespace {

Edition gEdition = Edition::kLater;

// The table of the program that is not running.
const EditionTraits& OtherTraits()
{
    return &GetEditionTraits() == &kLaterEditionTraits ? kLegacyEditionTraits : kLaterEditionTraits;
}

}  // namespace

void SetEdition(Edition edition)
{
    gEdition = edition;
}

bool IsLegacyBuild()
{
    return gEdition == Edition::kLegacy;
}

const EditionTraits& GetEditionTraits()
{
    return EditionTraitsOf(gEdition);
}

const char* HelpText(const char* text)
{
    return GetEditionTraits().showsHelpTexts ? text : nullptr;
}

int FirstProgramMessageId()
{
    return GetEditionTraits().firstMessageId;
}

int OtherProgramFirstMessageId()
{
    return OtherTraits().firstMessageId;
}

const char* OtherProgramName()
{
    return OtherTraits().programName;
}
