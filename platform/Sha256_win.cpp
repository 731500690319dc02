/*
 * SHA-256 through CNG: the constructor opens the SHA-256 provider and a hash object, Acrescentar
 * feeds it in ULONG-sized parts, and Concluir finishes it.
 */
#include "platform/Sha256.h"

#include "net/TErroDoNucleo.h"

#include <windows.h>

#include <bcrypt.h>

#include <limits>

namespace {

void Exigir(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status)) {
        throw TErroDoNucleo(TCodigoDaFalha::Sha256Falhou);
    }
}

}  // namespace

struct TSha256::TEstado {
    BCRYPT_ALG_HANDLE Algoritmo = nullptr;
    BCRYPT_HASH_HANDLE Hash = nullptr;

    // The hash is destroyed before its provider. If BCryptCreateHash throws, FEstado is already
    // built, so the provider still gets closed.
    ~TEstado() {
        if (Hash != nullptr) {
            BCryptDestroyHash(Hash);
        }
        if (Algoritmo != nullptr) {
            BCryptCloseAlgorithmProvider(Algoritmo, 0);
        }
    }
};

TSha256::TSha256() : FEstado(std::make_unique<TEstado>()) {
    Exigir(BCryptOpenAlgorithmProvider(&FEstado->Algoritmo, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    // With no object buffer given, CNG keeps the hash state itself (Windows 7 and later).
    Exigir(BCryptCreateHash(FEstado->Algoritmo, &FEstado->Hash, nullptr, 0, nullptr, 0, 0));
}

TSha256::~TSha256() = default;

void TSha256::Acrescentar(const void* dados, std::size_t tamanho) {
    // BCryptHashData takes a non-const pointer.
    auto* bytes = static_cast<unsigned char*>(const_cast<void*>(dados));
    // CNG takes a ULONG length, 32 bits even on 64-bit Windows.
    constexpr std::size_t kMaximo = std::numeric_limits<ULONG>::max();
    // 5,000,000,000 bytes go in as 4,294,967,295 and then 705,032,705.
    while (tamanho > 0) {
        const std::size_t parte = tamanho < kMaximo ? tamanho : kMaximo;
        Exigir(BCryptHashData(FEstado->Hash, bytes, static_cast<ULONG>(parte), 0));
        bytes += parte;
        tamanho -= parte;
    }
}

std::array<unsigned char, 32> TSha256::Concluir() {
    std::array<unsigned char, 32> resumo{};
    // The output size must be exactly SHA-256's 32 bytes.
    Exigir(BCryptFinishHash(FEstado->Hash, resumo.data(), static_cast<ULONG>(resumo.size()), 0));
    return resumo;
}
