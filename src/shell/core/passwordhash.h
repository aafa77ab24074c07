#pragma once
// Salted, slow password hashes for the user table: PBKDF2-HMAC-SHA256 with a random
// salt per password, stored as "$pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key
// in base64 without padding). The old scrambled form of the settings file is still
// understood so existing installations keep working until the next login or change.

#include <QString>

namespace vc {

class PasswordHash
{
public:
    static constexpr int kDefaultIterations = 120000;
    // Stored hashes claiming more than this are refused, so a hand-edited settings file
    // cannot make a login attempt slow: one check at the cap takes about 0.4 s on an
    // ordinary PC (PBKDF2-SHA256, about 1.6 us per iteration).
    static constexpr int kMaxIterations = 250000;
    static_assert(kMaxIterations >= kDefaultIterations);

    // A new hash of password (the caller trims it) with a fresh random salt.
    static QString make(const QString &password);
    // True when stored carries the hash prefix (whether or not it parses).
    static bool isHash(const QString &stored);
    // True when stored is a well-formed hash with at least the current iteration count.
    static bool isCurrent(const QString &stored);
    // Checks password against a stored hash; false for anything malformed.
    static bool verify(const QString &stored, const QString &password);

    // Iterations used for new hashes. Tests lower it to stay fast; the program never does.
    static int iterations();
    static void setIterationsForTest(int iterations); // 0 restores the default
};

} // namespace vc
