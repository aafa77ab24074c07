/*
 * Creates and checks PBKDF2-SHA256 password hashes. make draws a 16-byte system-random salt,
 * derives a 32-byte key at the current iteration count and joins prefix, count, salt and key.
 * verify and isCurrent both go through parse, which accepts only exactly that shape. verify then
 * re-derives the key with the stored salt and count and compares it in full. g_iterations is
 * process-wide state shared by make and isCurrent.
 */
#include "shell/core/passwordhash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace vc {

namespace {

const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Only setIterationsForTest changes this value.
int g_iterations = PasswordHash::kDefaultIterations;

constexpr auto kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              salt, iterations, kKeyBytes);
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString &stored, Parsed &out)
{
    if (!stored.startsWith(kPrefix))
        return false;
    // Exactly three fields must follow the prefix; an extra '$' makes the hash malformed.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    out.iterations = parts[0].toInt(&ok);
    // The cap bounds the work that verify can be made to do for one stored value.
    if (!ok || out.iterations < 1 || out.iterations > PasswordHash::kMaxIterations)
        return false;
    // Aborting on decoding errors makes stray characters fail the parse instead of being skipped.
    // Salts of 8 bytes or more are accepted, while the key must be exactly kKeyBytes.
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), kB64 | QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[2].toLatin1(), kB64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != kKeyBytes)
        return false;
    out.salt = salt.decoded;
    out.key = key.decoded;
    return true;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString PasswordHash::make(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The salt is filled as 16 / 4 = 4 random 32-bit words, which covers all of it because
    // kSaltBytes is a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray key = derive(password, salt, g_iterations);
    return kPrefix + QString::number(g_iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64(kB64)) + QLatin1Char('$')
           + QString::fromLatin1(key.toBase64(kB64));
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(kPrefix);
}

bool PasswordHash::isCurrent(const QString &stored)
{
    Parsed p;
    // A hash made with fewer iterations than the current count reports false here; one with more
    // reports true.
    return parse(stored, p) && p.iterations >= g_iterations;
}

bool PasswordHash::verify(const QString &stored, const QString &password)
{
    Parsed p;
    if (!parse(stored, p))
        return false;
    // The stored count is used, not the current one, so hashes made at an older count still
    // verify.
    return sameBytes(derive(password, p.salt, p.iterations), p.key);
}

int PasswordHash::iterations()
{
    return g_iterations;
}

void PasswordHash::setIterationsForTest(int iterations)
{
    // Zero or a negative count restores kDefaultIterations.
    g_iterations = iterations > 0 ? iterations : kDefaultIterations;
}

} // namespace vc
