/*
 * Fills a shop's cache by running each requested file through the same download path an
 * installation uses, so the download itself puts the checked file into the cache. A private folder
 * under the request's temporary folder receives each downloaded copy, which is deleted at once
 * because only the cache's entry matters. The cache is asked twice per file: before the download,
 * to report whether the file was already there, and after it, to prove it now is. Any exception
 * ends in one Terminou call carrying it.
 */
#include "install/EncherCacheDaLoja.h"

#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"
#include "install/ConferirAssinatura.h"
#include "install/NomeAleatorio.h"
#include "install/RetentativasDoTrabalho.h"
#include "install/TCacheDaLoja.h"
#include "net/TErroDoNucleo.h"
#include "net/THttpClient.h"
#include "platform/TArquivoProprio.h"

#include <stdexcept>
#include <system_error>

namespace {

// A folder of ours for the files on their way, removed with whatever is left in it.
class TPastaDePassagem {
public:
    // Fails the whole job through TErroDoNucleo when the folder cannot be created.
    explicit TPastaDePassagem(const std::filesystem::path& base)
        : FCaminho(base / (".korvane-" + SufixoAleatorio())) {
        std::error_code erro;
        std::filesystem::create_directory(FCaminho, erro);
        if (erro) {
            throw TErroDoNucleo(FalhaDoSistema(erro));
        }
    }
    // Removes the folder with anything left in it and ignores errors, since a destructor must not
    // throw; copying is deleted so only one object removes it.
    ~TPastaDePassagem() {
        std::error_code ignorado;
        std::filesystem::remove_all(FCaminho, ignorado);
    }
    TPastaDePassagem(const TPastaDePassagem&) = delete;
    TPastaDePassagem& operator=(const TPastaDePassagem&) = delete;

    const std::filesystem::path& Caminho() const { return FCaminho; }

private:
    std::filesystem::path FCaminho;
};

// Any exception while opening the entry counts as absent, so this check never aborts the job.
bool EstaNaCache(const TCacheDaLoja& cache, const std::string& hex) {
    try {
        return cache.AbrirEntrada(hex) != nullptr;
    } catch (const std::exception&) {
        return false;  // something else at its name: the download discards it
    }
}

}  // namespace

void EncherCacheDaLoja(const TPedidoDaCache& pedido, TEventosDaCache& eventos,
                       const TCancelamento& cancelamento) {
    try {
        const TCacheDaLoja cache(pedido.Loja.Pasta);
        THttpClient client(pedido.Http);
        // vigia is declared after client, so it is destroyed before the client it watches.
        const auto vigia = cancelamento.Vigiar(client);
        const TPastaDePassagem passagem(pedido.PastaTemporaria);
        const auto progresso = [&eventos](std::int64_t total, std::int64_t lidos) {
            eventos.Progresso(total, lidos);
        };
        const TRetentativas retentativas =
            RetentativasDoTrabalho(eventos, pedido.SegundoDaRetomada);
        const TLojaDoDownload loja = LojaDoTrabalho(pedido.Loja, eventos);
        const std::size_t total = pedido.Arquivos.size();
        for (std::size_t i = 0; i < total; ++i) {
            const TAssetInfo& arquivo = pedido.Arquivos[i];
            // A false answer stops the job at once, without a Terminou call.
            if (!eventos.ArquivoIniciado(arquivo.Nome, i + 1, total)) {
                return;
            }
            const TConteudoPublicado publicado =
                ConteudoPublicadoDe(client, arquivo, pedido.Chaves);
            const auto hex = ChaveNaLoja(publicado);
            if (!hex) {
                throw TErroDoNucleo(TCodigoDaFalha::SemSha256ParaALoja, {arquivo.Nome});
            }
            // Taken before the download, since afterwards the entry is expected to be there;
            // ArquivoNaCache uses it to tell a copied-out file from a downloaded one.
            const bool jaEstava = EstaNaCache(cache, *hex);
            const auto destino = CaminhoNaPasta(passagem.Caminho(), arquivo.Nome);
            // The returned handle is dropped at once; only the file's passage through the cache is
            // wanted.
            BaixarArquivo(client, arquivo.Url, destino, publicado, progresso, retentativas, loja)
                .reset();
            // The copy in the passage folder is no longer needed; if this removal fails, the
            // folder's destructor takes it.
            std::error_code ignorado;
            std::filesystem::remove(destino, ignorado);
            // The download can succeed while the cache refused the file, so its presence is
            // checked again.
            if (!EstaNaCache(cache, *hex)) {
                throw TErroDoNucleo(TCodigoDaFalha::ArquivoForaDaLoja, {arquivo.Nome});
            }
            eventos.ArquivoNaCache(arquivo, *hex, jaEstava);
        }
    } catch (const std::exception& erro) {
        eventos.Terminou({FalhaDe(erro)});
        return;
    }
    eventos.Terminou({});
}
