/*
 * Hashes bytes with SHA-256 and appends each of the 32 bytes as two lower-case hex digits after
 * "sha256:", giving 71 characters in all.
 */
#include "tests/support/DigestDeTeste.h"

#include <openssl/sha.h>

#include <cstdio>

std::string DigestDe(const std::string& bytes) {
    unsigned char soma[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), soma);
    std::string digest = "sha256:";
    for (const unsigned char byte : soma) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        digest += hex;
    }
    return digest;
}
