/*
 * Runs the restore command: it reads the restaurar options, lets RecuperarPastaDoComando settle
 * the folder, then restores a backup over the mode's executable as of the current time. A failure
 * is caught, prefixed and warned on stderr instead of escaping, so the support log entry is still
 * written and the output still printed. The log entry, the JSON and the exit code all come from
 * the same pair of values: the restored copy, or the error text.
 */
#include "tools/korvane-cli/ComandoRestaurar.h"
#include "textos/TextosDasFalhas.h"

#include "catalog/TAppMode.h"
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/VersaoInstalada.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"
#include "textos/TextosComuns.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"
#include "tools/korvane-cli/RecuperarPastaDoComando.h"
#include "tools/korvane-cli/TSaida.h"
#include "tools/korvane-cli/TextoParaTerminal.h"
#include "tools/korvane-cli/TextosDaCli.h"

#include <exception>
#include <optional>

namespace {

// Prints one JSON object. restored and backup are null when nothing was restored, backup is also
// null when the restore made no new copy, and error appears only after a failure.
void ImprimirJson(const TOpcoesDeTransferencia& opcoes,
                  const std::optional<TCopiaRestaurada>& restaurada,
                  const std::optional<std::string>& erro) {
    TEscritorJson json = JsonNaSaida();
    json.AbrirObjeto()
        .Texto("mode", NomeDoModo(opcoes.Modo))
        .Texto("folder", Utf8DeCaminho(opcoes.Pasta))
        .TextoOuNulo("restored", restaurada ? std::optional(restaurada->Restaurada) : std::nullopt)
        .TextoOuNulo("backup", restaurada && restaurada->NovaCopia
                                   ? std::optional(Utf8DeCaminho(*restaurada->NovaCopia))
                                   : std::nullopt);
    if (erro) {
        json.Texto("error", *erro);
    }
    json.Fechar().Terminar();
}

}  // namespace

int ComandoRestaurar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(argumentos, kOpcoesDoRestaurar, config);
    // Runs before the restore, so whatever a killed run left in the folder is finished or undone
    // first; this call never stops the command.
    RecuperarPastaDoComando(config, opcoes.Pasta);
    std::optional<TCopiaRestaurada> restaurada;
    std::optional<std::string> erro;
    try {
        restaurada = RestaurarCopiaDeSeguranca(opcoes.Pasta, opcoes.Modo, opcoes.CopiaDeSeguranca,
                                               std::chrono::system_clock::now());
    } catch (const std::exception& falha) {
        // Only std::exception is caught; its text gets the restore prefix, then is warned and kept
        // for the log and the output.
        erro = kPrefixoDaRestauracao + TextoDaFalha(falha);
        AvisarLinha(*erro);
    }
    // Written on success and failure alike. The fifth field is the restored file under the folder,
    // or else the --backup value asked for (empty when none), and the last field is the error text
    // or "ok".
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar(
            {"restaurar", "cli", std::string(NomeDoModo(opcoes.Modo)), "",
             restaurada ? CaminhoNoRegistro(opcoes.Pasta / CaminhoDeUtf8(restaurada->Restaurada))
                        : opcoes.CopiaDeSeguranca.value_or(""),
             CaminhoNoRegistro(opcoes.Pasta),
             restaurada && restaurada->NovaCopia ? CaminhoNoRegistro(*restaurada->NovaCopia) : "",
             erro.value_or("ok")});
    if (opcoes.Json) {
        ImprimirJson(opcoes, restaurada, erro);
    } else if (restaurada) {
        // The version too, as `status` lists each backup's: "the 2.0.3 one".
        const auto versao = VersaoInstalada(opcoes.Pasta, opcoes.Modo);
        EscreverLinha(TextoDaCopiaRestaurada(TextoParaTerminal(restaurada->Restaurada), versao));
        if (restaurada->NovaCopia) {
            // Only the new copy's file name is printed, made fit for the terminal.
            EscreverLinha(TextoDoExecutavelGuardado(
                TextoParaTerminal(Utf8DeCaminho(restaurada->NovaCopia->filename()))));
        }
    }
    // Exit code 1 only when the restore threw; choosing --json does not change it.
    return erro ? 1 : 0;
}
