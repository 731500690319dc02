/*
 * Runs the folder recovery and reports its outcome: a recovery line, or the text of a thrown
 * failure, is warned on stderr and logged under "recuperar". Nothing is printed or logged when the
 * recovery returns nothing, and an exception from the recovery step does not escape.
 */
#include "tools/korvane-cli/RecuperarPastaDoComando.h"

#include "install/Caminhos.h"
#include "install/RecuperarPasta.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "tools/korvane-cli/TSaida.h"

#include <exception>
#include <optional>
#include <string>

void RecuperarPastaDoComando(const TConfiguracao& config, const std::filesystem::path& pasta) {
    std::optional<std::string> linha;
    try {
        if (const auto recuperadas = RecuperarPastaDeInstalacao(pasta)) {
            linha = TextoDaInstalacaoRecuperada(Utf8DeCaminho(pasta), recuperadas->Desfeitas > 0);
        }
    } catch (const std::exception& falha) {
        linha = TextoDaFalha(falha);
    }
    if (!linha) {
        return;
    }
    AvisarLinha(*linha);
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar({"recuperar", "cli", "", "", "", CaminhoNoRegistro(pasta), "", *linha});
}
