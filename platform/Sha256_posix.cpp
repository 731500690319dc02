/*
 * SHA-256 through an OpenSSL EVP digest context. The constructor allocates and initializes it,
 * Acrescentar updates it and Concluir finalizes it.
 */
#include "platform/Sha256.h"

#include "net/TErroDoNucleo.h"

#include <openssl/evp.h>

#include <new>

namespace {

// EVP digest calls return 1 on success and anything else on failure.
void Exigir(int resultado) {
    if (resultado != 1) {
        throw TErroDoNucleo(TCodigoDaFalha::Sha256Falhou);
    }
}

}  // namespace

struct TSha256::TEstado {
    struct TLiberar {
        void operator()(EVP_MD_CTX* contexto) const { EVP_MD_CTX_free(contexto); }
    };
    std::unique_ptr<EVP_MD_CTX, TLiberar> Contexto{EVP_MD_CTX_new()};
};

TSha256::TSha256() : FEstado(std::make_unique<TEstado>()) {
    // EVP_MD_CTX_new yields null when allocation fails.
    if (!FEstado->Contexto) {
        throw std::bad_alloc();
    }
    Exigir(EVP_DigestInit_ex(FEstado->Contexto.get(), EVP_sha256(), nullptr));
}

TSha256::~TSha256() = default;

void TSha256::Acrescentar(const void* dados, std::size_t tamanho) {
    Exigir(EVP_DigestUpdate(FEstado->Contexto.get(), dados, tamanho));
}

std::array<unsigned char, 32> TSha256::Concluir() {
    std::array<unsigned char, 32> resumo{};
    unsigned int tamanho = 0;
    Exigir(EVP_DigestFinal_ex(FEstado->Contexto.get(), resumo.data(), &tamanho));
    // Any digest length other than 32 bytes is treated as a failure.
    if (tamanho != resumo.size()) {
        throw TErroDoNucleo(TCodigoDaFalha::Sha256Falhou);
    }
    return resumo;
}
