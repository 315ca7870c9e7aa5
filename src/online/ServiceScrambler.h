#pragma once

#include <QString>

#include <functional>

// The text scrambler that requests and replies pass through: the data layer's own in the
// application, an identity pair in the tests of the envelope.
struct ServiceScrambler {
    std::function<QString(const QString &)> encrypt;
    std::function<QString(const QString &)> decrypt;

    // TextScrambler's stringWithEncryption / stringWithDecryption.
    static const ServiceScrambler &standard();
};
