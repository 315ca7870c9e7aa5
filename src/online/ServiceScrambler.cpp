/*
 * Binds TextScrambler's two functions into one shared instance, built on the first call to
 * standard.
 */
#include "ServiceScrambler.h"

#include "core/TextScrambler.h"

const ServiceScrambler &ServiceScrambler::standard()
{
    static const ServiceScrambler scrambler{&TextScrambler::stringWithEncryption,
                                            &TextScrambler::stringWithDecryption};
    return scrambler;
}
