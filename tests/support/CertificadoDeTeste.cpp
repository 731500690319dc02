#include "tests/support/CertificadoDeTeste.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Deleter that calls the OpenSSL free function given as a template argument, giving each handle
// type its own unique_ptr alias.
template <auto Liberar>
struct TLiberar {
    template <typename T>
    void operator()(T* p) const {
        Liberar(p);
    }
};

using TChave = std::unique_ptr<EVP_PKEY, TLiberar<EVP_PKEY_free>>;
using TCertificado = std::unique_ptr<X509, TLiberar<X509_free>>;
using TExtensao = std::unique_ptr<X509_EXTENSION, TLiberar<X509_EXTENSION_free>>;
using TArquivo = std::unique_ptr<BIO, TLiberar<BIO_free_all>>;

void Exigir(bool ok, const char* passo) {
    if (!ok) {
        throw std::runtime_error(std::string("OpenSSL falhou em ") + passo);
    }
}

TArquivo Criar(const std::filesystem::path& caminho) {
    // The BIO is freed when the temporary holding it ends after the write call, and freeing it
    // closes the file.
    TArquivo arquivo(BIO_new_file(caminho.string().c_str(), "w"));
    Exigir(arquivo != nullptr, "BIO_new_file");
    return arquivo;
}

}  // namespace

TCertificadoDeTeste GerarCertificadoAutoassinado(const std::filesystem::path& pasta) {
    // P-256 is generated in microseconds, unlike RSA.
    const TChave chave(EVP_EC_gen("P-256"));
    Exigir(chave != nullptr, "EVP_EC_gen");

    const TCertificado certificado(X509_new());
    Exigir(certificado != nullptr, "X509_new");
    X509* const x = certificado.get();
    // A version value of 2 means X.509 v3, which extensions such as subjectAltName require.
    Exigir(X509_set_version(x, 2) == 1, "X509_set_version");
    Exigir(ASN1_INTEGER_set(X509_get_serialNumber(x), 1) == 1, "ASN1_INTEGER_set");
    // Valid from one hour before now until one day after.
    Exigir(X509_gmtime_adj(X509_getm_notBefore(x), -3600) != nullptr, "notBefore");
    Exigir(X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600) != nullptr, "notAfter");
    Exigir(X509_set_pubkey(x, chave.get()) == 1, "X509_set_pubkey");

    X509_NAME* const nome = X509_get_subject_name(x);
    Exigir(X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                      0) == 1,
           "X509_NAME_add_entry_by_txt");
    // Issuer equals subject; together with signing by its own key, this makes the certificate
    // self-signed.
    Exigir(X509_set_issuer_name(x, nome) == 1, "X509_set_issuer_name");

    // Names match, so a client can only refuse it for being untrusted.
    X509V3_CTX contexto;
    X509V3_set_ctx_nodb(&contexto);
    X509V3_set_ctx(&contexto, x, x, nullptr, nullptr, 0);
    const TExtensao nomes(X509V3_EXT_conf_nid(nullptr, &contexto, NID_subject_alt_name,
                                              "IP:127.0.0.1,DNS:localhost"));
    Exigir(nomes != nullptr, "subjectAltName");
    Exigir(X509_add_ext(x, nomes.get(), -1) == 1, "X509_add_ext");
    Exigir(X509_sign(x, chave.get(), EVP_sha256()) > 0, "X509_sign");

    TCertificadoDeTeste arquivos{pasta / "certificado.pem", pasta / "chave.pem"};
    Exigir(PEM_write_bio_X509(Criar(arquivos.Certificado).get(), x) == 1, "PEM_write_bio_X509");
    Exigir(PEM_write_bio_PrivateKey(Criar(arquivos.Chave).get(), chave.get(), nullptr, nullptr, 0,
                                    nullptr, nullptr) == 1,
           "PEM_write_bio_PrivateKey");
    return arquivos;
}
