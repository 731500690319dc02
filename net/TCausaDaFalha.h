#pragma once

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
