#pragma once

#include <array>
#include <cstddef>
#include <memory>

// SHA-256 fed in pieces, through the system's own cryptography: CNG on Windows, so nothing
// extra is shipped there, and OpenSSL's libcrypto elsewhere. Throws std::runtime_error when
// the system refuses.
class TSha256 {
public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void Acrescentar(const void* dados, std::size_t tamanho);
    // The digest of everything added; the object is not used afterwards.
    std::array<unsigned char, 32> Concluir();

private:
    struct TEstado;
    std::unique_ptr<TEstado> FEstado;
};
