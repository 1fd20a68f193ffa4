// The Shift table that the text inputs type with.
#pragma once

// The character Shift gives for c on a US keyboard; bits above the low byte pass unchanged, and
// codes without a shifted form come back as they are.
int ShiftedCharacter(int c);
