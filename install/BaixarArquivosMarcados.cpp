#include "install/BaixarArquivosMarcados.h"

#include "install/ArquivoAtualizado.h"
#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"
#include "install/ConferirAssinatura.h"
#include "install/RetentativasDoTrabalho.h"
#include "net/TErroDoNucleo.h"
#include "net/THttpClient.h"
#include "net/TextoAscii.h"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

namespace {

// Two files of one name would overwrite each other in the folder (any case: Windows folders
// do not tell them apart).
void RecusarNomesRepetidos(const std::vector<TAssetInfo>& arquivos) {
    std::unordered_set<std::string> nomes;
    for (const auto& arquivo : arquivos) {
        // Lowercased ASCII, so "Foto.ZIP" after "foto.zip" is refused.
        if (!nomes.insert(MinusculasAscii(arquivo.Nome)).second) {
            throw TErroDoNucleo(TCodigoDaFalha::NomesRepetidos, {arquivo.Nome});
        }
    }
}

}  // namespace

// Fetches each requested file into pedido.Pasta in order, skipping those ArquivoJaAtualizado
// accepts, reporting each step to eventos and ending with one Terminou call carrying the files
// written and any failure. The first failure stops the rest.
void BaixarArquivosMarcados(const TPedidoDosArquivos& pedido, TEventosDosArquivos& eventos,
                            const TCancelamento& cancelamento) {
    TResultadoDosArquivos resultado;
    try {
        // Checked before the client is made or any folder created, so a clashing list touches
        // nothing.
        RecusarNomesRepetidos(pedido.Arquivos);
        THttpClient client(pedido.Http);
        // The returned watcher is held until the loop ends.
        const auto vigia = cancelamento.Vigiar(client);
        // Not examined: a folder still missing fails the first file with a clear message.
        std::error_code ignorado;
        std::filesystem::create_directories(pedido.Pasta, ignorado);
        const auto progresso = [&eventos](std::int64_t total, std::int64_t lidos) {
            eventos.Progresso(total, lidos);
        };
        const TRetentativas retentativas =
            RetentativasDoTrabalho(eventos, pedido.SegundoDaRetomada);
        const TLojaDoDownload loja = LojaDoTrabalho(pedido.Loja, eventos);
        const std::size_t total = pedido.Arquivos.size();
        for (std::size_t i = 0; i < total; ++i) {
            const TAssetInfo& arquivo = pedido.Arquivos[i];
            // Positions are one-based, e.g. (3, 5) for the third of five; a false answer returns
            // at once, skipping Terminou.
            if (!eventos.ArquivoIniciado(arquivo.Nome, i + 1, total)) {
                return;
            }
            const auto destino = CaminhoNaPasta(pedido.Pasta, arquivo.Nome);
            const TConteudoPublicado publicado =
                ConteudoPublicadoDe(client, arquivo, pedido.Chaves);
            if (ArquivoJaAtualizado(destino, publicado)) {
                eventos.JaAtualizado(arquivo.Nome);
                resultado.JaAtualizados.push_back(destino);
            } else {
                BaixarArquivo(client, arquivo.Url, destino, publicado, progresso, retentativas,
                              loja);
            }
            // Kept files are listed here as well as in JaAtualizados, so Gravados names every file
            // now in place.
            resultado.Gravados.push_back(destino);
        }
    } catch (const std::exception& erro) {
        // Files already in Gravados stay listed beside the failure.
        resultado.Falha = FalhaDe(erro);
    }
    eventos.Terminou(resultado);
}
