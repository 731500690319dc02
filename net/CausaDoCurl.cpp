/*
 * Maps the end of a libcurl transfer to the cause the user is shown. A proxy's 407 answer decides
 * first, then the CURLcode picks the cause. For a failed connect, the system error tells an
 * unreachable network from a refusal. Codes not listed fall to OutraFalhaDeRede.
 */
#include "net/TCausaDaFalha.h"

#include <curl/curl.h>

#include <cerrno>

namespace {

// True for errors that mean there is no route out: network down, network unreachable or host
// unreachable, given as Winsock numbers on Windows and errno names elsewhere.
bool RedeInacessivel(long erro) {
#ifdef _WIN32
    // Winsock's WSAENETDOWN, WSAENETUNREACH, WSAEHOSTUNREACH.
    return erro == 10050 || erro == 10051 || erro == 10065;
#else
    return erro == ENETDOWN || erro == ENETUNREACH || erro == EHOSTUNREACH;
#endif
}

}  // namespace

TCausaDaFalha CausaDoCurl(int codigoCurl, long erroDoSistema, long respostaDoProxy) {
    // This is checked before the code, so a proxy demanding authentication is reported as such
    // whichever CURLcode the transfer ended with.
    if (respostaDoProxy == 407) {
        return TCausaDaFalha::ProxyExigeAutenticacao;
    }
    switch (static_cast<CURLcode>(codigoCurl)) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return TCausaDaFalha::NomeNaoEncontrado;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return TCausaDaFalha::ProxyNaoEncontrado;
        case CURLE_COULDNT_CONNECT:
            // Example: ECONNREFUSED is not in the list and gives ConexaoRecusada, while
            // ENETUNREACH gives SemConexao.
            return RedeInacessivel(erroDoSistema) ? TCausaDaFalha::SemConexao
                                                  : TCausaDaFalha::ConexaoRecusada;
        case CURLE_OPERATION_TIMEDOUT:
            return TCausaDaFalha::TempoDeConexao;
        case CURLE_PEER_FAILED_VERIFICATION:
        // Failures to verify the peer's certificate or pinned key are kept apart from the TLS
        // failures below, which concern the handshake or the local certificate and TLS setup.
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return TCausaDaFalha::CertificadoNaoConfiavel;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return TCausaDaFalha::FalhaTls;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return TCausaDaFalha::ConexaoInterrompida;
        case CURLE_TOO_MANY_REDIRECTS:
            return TCausaDaFalha::RedirecionamentosDemais;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return TCausaDaFalha::EnderecoNaoSuportado;
        case CURLE_URL_MALFORMAT:
            return TCausaDaFalha::EnderecoInvalido;
        case CURLE_PROXY:
            return TCausaDaFalha::FalhaNoProxy;
        // curl reports this when the write callback refuses data. FalharTransferencia checks
        // ErroAoGravar before calling here, so this covers the remaining cases.
        case CURLE_WRITE_ERROR:
            return TCausaDaFalha::OutraFalhaDeArquivo;
        default:
            return TCausaDaFalha::OutraFalhaDeRede;
    }
}
