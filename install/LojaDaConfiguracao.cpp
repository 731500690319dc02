#include "install/LojaDaConfiguracao.h"

#include "platform/ArquivosCompartilhados.h"
#include "platform/TConfiguracao.h"

TLojaDoDownload LojaDaConfiguracao(const TConfiguracao& config) {
    TLojaDoDownload loja;
    if (!config.CacheDaLoja.empty()) {
        loja.Pasta = config.CacheDaLoja;
        loja.Computador = NomeDoComputador();
        loja.PastaDoRegistro = config.PastaDoRegistro;
        loja.Limite = {config.TamanhoMaximoDaLoja, kLivreMinimoNaLoja};
    }
    return loja;
}
