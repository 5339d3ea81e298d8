#include "numbers/number_text.h"

namespace tunara {
namespace {
// Written only on the user-interface thread, between clicks.
char separator = '.';
}  // namespace

void SetDecimalSeparator(char newSeparator) {
    separator = newSeparator;
}

char DecimalSeparator() {
    return separator;
}

}  // namespace tunara
