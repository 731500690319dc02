#pragma once

#include <system_error>

// Why a transfer or a file operation failed, as far as the user can act on it.
enum class TCausaDaFalha {
    SemConexao,
    NomeNaoEncontrado,
    ProxyNaoEncontrado,
    ConexaoRecusada,
    TempoDeConexao,
    TempoDeResposta,
    FalhaTls,
    CertificadoNaoConfiavel,
    ConexaoInterrompida,
    RedirecionamentosDemais,
    EnderecoNaoSuportado,
    EnderecoInvalido,
    FalhaNoProxy,
    ProxyExigeAutenticacao,
    OutraFalhaDeRede,
    DiscoCheio,
    PermissaoNegada,
    ArquivoEmUso,
    CaminhoNaoEncontrado,
    CaminhoLongoDemais,
    OutraFalhaDeArquivo,
};

// codigoCurl is a CURLcode; erroDoSistema is curl's CURLINFO_OS_ERRNO (tells a refused
// connection from an unreachable network); respostaDoProxy is CURLINFO_HTTP_CONNECTCODE.
TCausaDaFalha CausaDoCurl(int codigoCurl, long erroDoSistema, long respostaDoProxy);

// Accepts POSIX errno values and, on Windows, the system's own error codes.
TCausaDaFalha CausaDoSistema(const std::error_code& erro);
