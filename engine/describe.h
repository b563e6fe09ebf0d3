// describe.h — turns located regions into what the reader decides on.
//
//   DecodificarDni  the DNI digits from the probe bits
#pragma once

#include "tipos.h"

// Decodes the BITS_DNI probe bits box after box into *dni and returns a copy.
// Codes (a b c d e): 01000 1, 11110 2, 11100 3, 01101 4, 10101 5, 10111 6,
// 11000 7, 11111 8, 11101 9, 11011 0; a box with any other code is skipped.
// Leading zeros are dropped. When some digit 1 to 9 was read, `digitos` holds
// the digits and `leido` is 1; otherwise `digitos` is "0" and `leido` is 0.
TDni DecodificarDni(TDni* dni, const unsigned char* bits);
