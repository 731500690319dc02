/*
 * Turns the settings into a description of the download shop, filled in only when a cache folder
 * is configured.
 */
#include "install/LojaDaConfiguracao.h"

#include "platform/ArquivosCompartilhados.h"
#include "platform/TConfiguracao.h"

TLojaDoDownload LojaDaConfiguracao(const TConfiguracao& config, TRedacaoDaFalha redigir) {
    TLojaDoDownload loja;
    // Without a cache folder the returned loja stays default-constructed, and its empty Pasta
    // means no shop is used.
    if (!config.CacheDaLoja.empty()) {
        loja.Pasta = config.CacheDaLoja;
        loja.Computador = NomeDoComputador();
        loja.PastaDoRegistro = config.PastaDoRegistro;
        loja.Redigir = redigir;
        loja.Limite = {config.TamanhoMaximoDaLoja, kLivreMinimoNaLoja};
    }
    return loja;
}
