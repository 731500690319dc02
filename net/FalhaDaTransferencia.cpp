#include "net/FalhaDaTransferencia.h"

#include "net/TCorpoGrandeDemais.h"
#include "net/TFalhaDeRede.h"
#include "net/TextosDeFalha.h"
#include "net/TextosDoNucleo.h"

#include <curl/curl.h>

#include <stdexcept>
#include <system_error>

namespace {

// libcurl refuses a header line longer than its cap with the code of a failed allocation
// (7.88) or, from 8.6 on, one of its own.
bool CabecalhoGrandeDemais(const TFimDaTransferencia& fim) {
    const auto codigo = static_cast<CURLcode>(fim.Resultado);
#if LIBCURL_VERSION_NUM >= 0x080600
    if (codigo == CURLE_TOO_LARGE) {
        return true;
    }
#endif
    return codigo == CURLE_OUT_OF_MEMORY && fim.NosCabecalhos;
}

std::string Segundos(std::chrono::milliseconds tempo) {
    return std::to_string((tempo.count() + 999) / 1000) + " s";
}

}  // namespace

void FalharTransferencia(const TFimDaTransferencia& fim, const THttpConfig& config) {
    if (fim.Cancelado) {
        throw std::runtime_error(kTransferenciaCancelada);
    }
    if (fim.PassouDoLimite) {
        throw TCorpoGrandeDemais(TextoDaRespostaGrandeDemais(fim.Limite >> 20));
    }
    if (fim.TempoEsgotado) {
        throw TFalhaDeRede(TextoDaFalha(TCausaDaFalha::TempoDeResposta,
                                        TextoDoNadaRecebido(config.ResponseTimeout.count())));
    }
    if (fim.PrazoEsgotado) {
        throw TFalhaDeRede(TextoDoPrazoDoTexto(Segundos(config.PrazoDoTexto)));
    }
    if (fim.LentoDemais) {
        throw TFalhaDeRede(
            TextoDoDownloadLento(config.BytesPorSegundoMinimos, Segundos(config.ResponseTimeout)));
    }
    if (fim.ErroAoGravar != 0) {
        throw std::runtime_error(
            TextoDaFalhaDoSistema(std::error_code(fim.ErroAoGravar, std::generic_category())));
    }
    const auto codigo = static_cast<CURLcode>(fim.Resultado);
    if (codigo == CURLE_UNSUPPORTED_PROTOCOL && fim.Https) {
        throw std::runtime_error(kRedirecionamentoParaForaDoHttps);
    }
    const std::string detalhe = fim.Detalhe.empty() ? curl_easy_strerror(codigo) : fim.Detalhe;
    if (CabecalhoGrandeDemais(fim)) {
        throw std::runtime_error(TextoDoCabecalhoGrandeDemais(CURL_MAX_HTTP_HEADER / 1024) + " (" +
                                 detalhe + ", curl " + std::to_string(fim.Resultado) + ")");
    }
    throw TFalhaDeRede(
        TextoDaFalha(CausaDoCurl(fim.Resultado, fim.ErroDoSistema, fim.RespostaDoProxy),
                     detalhe + ", curl " + std::to_string(fim.Resultado)));
}
