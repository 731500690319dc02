/*
 * Turns the record of a failed transfer into the exception the user reads. The app's own stop
 * reasons are tried first, in a fixed order where the first set flag decides: cancel, size limit,
 * no response in time, text deadline, too slow, failed write. Only after those is curl's code
 * read, with its message and number attached as detail for support.
 */
#include "net/FalhaDaTransferencia.h"

#include "net/TCausaDaFalha.h"
#include "net/TCorpoGrandeDemais.h"
#include "net/TFalhaDeRede.h"

#include <curl/curl.h>

#include <cstdint>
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
    // Out-of-memory counts as an oversized header only while the final response's headers were
    // still arriving; otherwise it falls through to CausaDoCurl as a network failure.
    return codigo == CURLE_OUT_OF_MEMORY && fim.NosCabecalhos;
}

std::string Segundos(std::chrono::milliseconds tempo) {
    // Rounds up to whole seconds: 1500 ms gives "2 s", and 1000 ms gives "1 s".
    return std::to_string((tempo.count() + 999) / 1000) + " s";
}

}  // namespace

void FalharTransferencia(const TFimDaTransferencia& fim, const THttpConfig& config) {
    if (fim.Cancelado) {
        throw TErroDoNucleo(TCodigoDaFalha::TransferenciaCancelada);
    }
    if (fim.PassouDoLimite) {
        // The limit is shown in whole megabytes, rounded down: a limit of 52428800 bytes shows 50.
        throw TCorpoGrandeDemais(TCodigoDaFalha::RespostaGrandeDemais,
                                 {static_cast<std::int64_t>(fim.Limite >> 20)});
    }
    if (fim.TempoEsgotado) {
        throw TFalhaDeRede(
            FalhaDaCausa(TCausaDaFalha::TempoDeResposta,
                         Falha(TCodigoDaFalha::NadaRecebido,
                               {static_cast<std::int64_t>(config.ResponseTimeout.count())})));
    }
    if (fim.PrazoEsgotado) {
        throw TFalhaDeRede(TCodigoDaFalha::PrazoDoTexto, {Segundos(config.PrazoDoTexto)});
    }
    if (fim.LentoDemais) {
        throw TFalhaDeRede(TCodigoDaFalha::DownloadLento,
                           {config.BytesPorSegundoMinimos, Segundos(config.ResponseTimeout)});
    }
    // ErroAoGravar holds an errno, so it is wrapped in the generic category rather than the system
    // one.
    if (fim.ErroAoGravar != 0) {
        throw TErroDoNucleo(
            FalhaDoSistema(std::error_code(fim.ErroAoGravar, std::generic_category())));
    }
    const auto codigo = static_cast<CURLcode>(fim.Resultado);
    // When the transfer was marked Https, a protocol curl refuses to follow is reported as a
    // redirect that left HTTPS, not as a network cause.
    if (codigo == CURLE_UNSUPPORTED_PROTOCOL && fim.Https) {
        throw TErroDoNucleo(TCodigoDaFalha::RedirecionamentoParaForaDoHttps);
    }
    // curl's text for the code is used only when curl left no message of its own; either way the
    // code number is appended, as in "<message>, curl 7".
    const std::string detalhe = (fim.Detalhe.empty() ? curl_easy_strerror(codigo) : fim.Detalhe) +
                                ", curl " + std::to_string(fim.Resultado);
    if (CabecalhoGrandeDemais(fim)) {
        throw TErroDoNucleo(TCodigoDaFalha::CabecalhoGrandeDemais,
                            {std::int64_t{CURL_MAX_HTTP_HEADER / 1024}, detalhe});
    }
    throw TFalhaDeRede(
        FalhaDaCausa(CausaDoCurl(fim.Resultado, fim.ErroDoSistema, fim.RespostaDoProxy), detalhe));
}
