// The edition of the running program.
#include "core/Edition.h"

namespace {

Edition gEdition = Edition::kLater;

}  // namespace

void SetEdition(Edition edition)
{
    gEdition = edition;
}

bool IsEarlierBuild()
{
    return gEdition == Edition::kEarlier;
}

int FirstProgramMessageId()
{
    return IsEarlierBuild() ? 133 : 130;
}

int OtherProgramFirstMessageId()
{
    return IsEarlierBuild() ? 130 : 133;
}

const char* OtherProgramName()
{
    return IsEarlierBuild() ? "tavvikard" : "tavvikard-2011";
}
