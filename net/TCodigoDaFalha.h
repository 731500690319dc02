#pragma once

#include <cstdint>

// What the core could not do, one code per case; the front ends word each (TextoDaFalha). The
// comment names the details the code carries, in order (TFalha::Detalhes), and its Dentro.
enum class TCodigoDaFalha : std::uint16_t {
    // A text as a library or the system gave it (libcurl's, libarchive's, the page reader's).
    Detalhe,
    // TFalha::Causa, then its detail (text; or Dentro, worded) for support.
    Causa,
    ErroDoSistema,  // the system's message, its code

    // net/: the client.
    LibcurlNaoIniciou,
    LibcurlFalhouNasPaginas,
    TransferenciaCancelada,
    RedirecionamentoParaForaDoHttps,
    RespostaGrandeDemais,   // megabytes
    NadaRecebido,           // milliseconds
    PrazoDoTexto,           // seconds, as text
    DownloadLento,          // bytes per second, seconds as text
    CabecalhoGrandeDemais,  // kilobytes, libcurl's detail (text)
    HttpStatus,             // the status: "HTTP <status>"

    // catalog/: the listing.
    ErroDePagina,        // status, the service's phrase, page
    PaginaGrandeDemais,  // page, megabytes
    PaginaQueNaoVeio,    // page; Dentro: why
    SemSha256ParaALoja,  // file
    ArquivoForaDaLoja,   // file
    LimiteDaApi,         // when it is freed, seconds since the epoch; 0: unknown
    LimiteDaApiHoje,     // the same, freed today: the hour alone

    // platform/
    TokenNaoEnviado,
    CaminhoDoProgramaDesconhecido,
    Sha256Falhou,
    CaminhoForaDaPaginaDeCodigo,
    ProgramaNaoIniciado,  // program
    ScriptNaoGravado,     // path

    // assinatura/
    AssinaturaRecusadaPor,  // Dentro: the reason (one of the Motivo… below)
    MotivoBase64,
    MotivoIncompleto,
    MotivoTamanho,
    MotivoTamanhoDoComentario,
    MotivoIlegivel,
    MotivoAlgoritmo,
    MotivoLegadaGrandeDemais,
    MotivoLibsodium,
    MotivoChave,
    MotivoNaoConfere,
    MotivoComentario,
    Base64Invalido,
    ChavePublicaInvalida,  // key

    // install/: names, the ZIP and its extraction.
    NomeInvalido,  // name; Dentro: the reason (one of the Nome… below)
    NomeIndicaPasta,
    NomeAbsoluto,
    NomeComSeparador,
    NomeComUnidade,
    NomeComControle,
    NomeReservadoDoKorvane,
    NomeComProibido,
    NomeComPontoNoFim,
    NomeReservadoDoWindows,
    DestinoComControle,
    ZipInvalido,
    ZipGrandeDemais,
    EntradaQueNaoEArquivo,  // path
    EntradaForaDaPasta,     // path
    EntradaDeNomeInvalido,  // path; Dentro: the reason
    Extracao,               // path; Dentro: why
    ExtracaoDoPacote,       // Dentro: why (no entry named)
    ErroDesconhecido,
    DadosAlemDoDeclarado,  // path
    EspacoInsuficiente,    // megabytes needed, megabytes free
    NomeVazio,

    // install/: files and folders; each names the path, and Dentro, when there is one, follows.
    PastaNaoCriada,
    PastaNaoAberta,
    ArquivoNaoCriado,
    ArquivoNaoGravado,
    ArquivoNaoSubstituido,
    ArquivoNaoLido,
    PastaSemGravacao,
    CaminhoComErro,  // "<path>: " and Dentro

    // install/: the shop cache, as the support log reads it.
    EntradaNaoComum,       // entry
    EntradaRecusada,       // entry; Dentro: why
    EntradaNaoLida,        // entry; Dentro: why
    EntradaNaoGuardada,    // entry; Dentro: why
    EntradaNaoDescartada,  // entry; Dentro: why
    LojaSemReivindicacao,  // folder; Dentro: why
    EsperaEsgotada,        // file, computer
    EspacoDoDownload,      // bytes free, bytes needed
    ItemEmConflito,        // item, 1 when a folder holds the name
    ItemNaoMovido,         // from, to; Dentro: why
    // The two below follow the failure that made the undo run, which is their Dentro.
    ItemNaoRestaurado,        // item, the system's message
    ExecutavelNaoRestaurado,  // executable, backup, the system's message
    ListaSalvaRecusada,       // file; Dentro: why (one of the Lista… below, or the system's)
    ListaNaoEDoKorvane,
    ListaComHoraIlegivel,
    ListaComPaginaIlegivel,
    ListaComPaginasDemais,
    ListaCortada,
    ListaComLinhaSemFim,
    ListaAcimaDoLimite,

    // install/: the package and the downloads.
    PacoteNaoEncontrado,
    InstalacaoCancelada,
    FormatoNaoSuportado,    // extension
    PacoteSemExecutavel,    // executable
    PacoteComACopia,        // backup, executable
    PastaEmUso,             // folder
    PacoteEmUso,            // package
    DiarioNaoGravado,       // Dentro: why
    InstalacaoNaoDesfeita,  // Dentro: why
    DiarioRecusado,         // preparation folder, name
    NomesRepetidos,         // name
    ArquivoCorrompido,
    ArquivoIncompleto,  // bytes arrived, bytes published
    CorteAntesDoFim,    // bytes written, bytes published
    ArquivoMudouNoServidor,
    ContentRangeInesperado,  // the header's value; or none and Dentro Nenhum: it did not come
    Nenhum,                  // a header that did not come
    AssinaturaRecusada,      // file; Dentro, when given: the reason
    AssinaturaNaoPublicada,
    AssinaturaSemVersao,
    AssinaturaDeVersaoNaoMaisNova,
    AssinaturaDeOutraVersao,
    AssinaturaSemArquivo,
    AssinaturaDeOutroArquivo,

    // install/: the backups.
    ModoSemExecutavel,
    CopiaNaoEncontrada,  // name; Dentro, when there is one: why, in parentheses
    CopiaJaExistente,    // name
    NenhumaCopia,        // executable, folder

    // selfupdate/
    BuildNovaNaoEncontrada,
    BuildNovaSemSha256,
    BuildNovaVazia,
};
