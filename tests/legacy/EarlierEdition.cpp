// Only the earlier program has these parts: their tests run in its edition, fixed before any test
// as that program's main fixes it.
#include "core/Edition.h"

namespace {

[[maybe_unused]] const bool kEarlierEdition = (SetEdition(Edition::kEarlier), true);

}  // namespace
