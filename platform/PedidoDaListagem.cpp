/*
 * Assembles the listing request from the API address, the manager's version, a name test bound to
 * the target system, the configured repository and the API's HTTP client. The short form fills in
 * the running program's version and system.
 */
#include "platform/PedidoDaListagem.h"

#include "platform/ConfigHttp.h"
#include "platform/VersaoAtual.h"

#include <utility>

TPedidoDaListagem PedidoDaListagem(const TConfiguracao& config, const std::string& apiUrl,
                                   std::string versaoAtual, TSistemaAlvo alvo) {
    return {apiUrl, std::move(versaoAtual),
            [alvo](std::string_view nome) { return EhProgramaDoGerenciador(alvo, nome); },
            config.Repositorio, ConfigHttpDaApi(config, apiUrl)};
}

TPedidoDaListagem PedidoDaListagem(const TConfiguracao& config, const std::string& apiUrl) {
    return PedidoDaListagem(config, apiUrl, ObterVersaoAtual(), SistemaAtual());
}
