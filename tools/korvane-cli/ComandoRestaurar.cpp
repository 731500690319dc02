#include "tools/korvane-cli/ComandoRestaurar.h"

#include "catalog/TAppMode.h"
#include "catalog/TextoJson.h"
#include "install/Caminhos.h"
#include "install/CopiasNaPasta.h"
#include "install/VersaoInstalada.h"
#include "net/TextosDoNucleo.h"
#include "platform/TConfiguracao.h"
#include "platform/TRegistroDeSuporte.h"
#include "tools/korvane-cli/OpcoesDeTransferencia.h"
#include "tools/korvane-cli/RecuperarPastaDoComando.h"
#include "tools/korvane-cli/TextoParaTerminal.h"

#include <exception>
#include <iostream>
#include <optional>

namespace {

void ImprimirJson(const TOpcoesDeTransferencia& opcoes,
                  const std::optional<TCopiaRestaurada>& restaurada,
                  const std::optional<std::string>& erro) {
    std::cout << "{\"mode\":" << TextoJson(NomeDoModo(opcoes.Modo))
              << ",\"folder\":" << TextoJson(Utf8DeCaminho(opcoes.Pasta))
              << ",\"restored\":" << (restaurada ? TextoJson(restaurada->Restaurada) : "null")
              << ",\"backup\":"
              << (restaurada && restaurada->NovaCopia
                      ? TextoJson(Utf8DeCaminho(*restaurada->NovaCopia))
                      : "null");
    if (erro) {
        std::cout << ",\"error\":" << TextoJson(*erro);
    }
    std::cout << "}\n";
}

}  // namespace

int ComandoRestaurar(const std::vector<std::string>& argumentos) {
    const TConfiguracao config = LerConfiguracao();
    const auto opcoes = LerOpcoesDeTransferencia(argumentos, kOpcoesDoRestaurar, config);
    RecuperarPastaDoComando(config, opcoes.Pasta);
    std::optional<TCopiaRestaurada> restaurada;
    std::optional<std::string> erro;
    try {
        restaurada = RestaurarCopiaDeSeguranca(opcoes.Pasta, opcoes.Modo, opcoes.CopiaDeSeguranca,
                                               std::chrono::system_clock::now());
    } catch (const std::exception& falha) {
        erro = kPrefixoDaRestauracao + std::string(falha.what());
        EscreverLinha(std::cerr, *erro);
    }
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
        EscreverLinha(std::cout, "Cópia restaurada: " + TextoParaTerminal(restaurada->Restaurada) +
                                     (versao ? " (versão " + *versao + ")" : ""));
        if (restaurada->NovaCopia) {
            EscreverLinha(std::cout,
                          "Executável anterior guardado como: " +
                              TextoParaTerminal(Utf8DeCaminho(restaurada->NovaCopia->filename())));
        }
    }
    return erro ? 1 : 0;
}
