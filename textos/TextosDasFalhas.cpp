/*
 * Turns a TFalha into the sentence the user reads. A TFalha carries a code, texts and numbers read
 * by position, an optional cause and an optional wrapped inner failure (Dentro). The main overload
 * switches on the code and picks a fixed phrase or a builder from FrasesDasFalhas. Where the
 * sentence includes the inner failure, it recurses through Dentro, placing that part before, after
 * or in parentheses as each case chooses. The other overloads route a cause with its detail, a
 * std::error_code or an exception through FalhaDoSistema or FalhaDe into the same switch.
 */
#include "textos/TextosDasFalhas.h"

#include "textos/FrasesDasFalhas.h"
#include "textos/TextosComuns.h"

namespace {

using enum TCodigoDaFalha;

// Gives an empty string when nothing is wrapped, so builders that take the inner sentence need no
// check of their own. The recursion goes as deep as the chain of wrapped failures.
std::string Dentro(const TFalha& falha) {
    return falha.Dentro ? TextoDaFalha(*falha.Dentro) : std::string();
}

// A file or folder that could not be worked on; why, when known, after it.
std::string ComOMotivo(std::string texto, const TFalha& falha) {
    // With no inner failure the text comes back unchanged and no period is added. With one, the
    // text is joined to the inner sentence by ". ".
    if (falha.Dentro) {
        texto += ". ";
        texto += TextoDaFalha(*falha.Dentro);
    }
    return texto;
}

}  // namespace

std::string TextoDaFalha(const TFalha& falha) {
    // Slot meanings differ per code. DownloadLento reads number 0 and text 1, while ErroDoSistema
    // reads text 0 and number 1. t returns a reference into falha, and each return copies it into
    // a new string.
    const auto t = [&falha](std::size_t i) -> const std::string& { return falha.Texto(i); };
    const auto n = [&falha](std::size_t i) { return falha.Numero(i); };
    switch (falha.Codigo) {
        case Detalhe:
            return t(0);
        // A missing cause reads as OutraFalhaDeArquivo. The detail is the inner failure's whole
        // sentence when one is wrapped, otherwise text 0. An empty detail drops the parentheses.
        case Causa:
            return TextoDaFalha(falha.Causa.value_or(TCausaDaFalha::OutraFalhaDeArquivo),
                                falha.Dentro ? Dentro(falha) : t(0));
        case ErroDoSistema:
            return TextoDoErroDoSistema(t(0), static_cast<int>(n(1)));

        case LibcurlNaoIniciou:
            return kLibcurlNaoIniciou;
        case LibcurlFalhouNasPaginas:
            return kLibcurlFalhouNasPaginas;
        case TransferenciaCancelada:
            return kTransferenciaCancelada;
        case RedirecionamentoParaForaDoHttps:
            return kRedirecionamentoParaForaDoHttps;
        case RespostaGrandeDemais:
            // The number slot is cast to each builder's parameter type: std::size_t for sizes, int
            // for page numbers and statuses, std::uintmax_t for disk space.
            return TextoDaRespostaGrandeDemais(static_cast<std::size_t>(n(0)));
        case NadaRecebido:
            return TextoDoNadaRecebido(n(0));
        case PrazoDoTexto:
            return TextoDoPrazoDoTexto(t(0));
        case DownloadLento:
            return TextoDoDownloadLento(n(0), t(1));
        case CabecalhoGrandeDemais:
            // The size sentence is followed by text 1 in parentheses.
            return TextoDoCabecalhoGrandeDemais(static_cast<std::size_t>(n(0))) + " (" + t(1) + ")";
        case HttpStatus:
            // Only the status number is shown; for example, 404 in number 0 gives "HTTP 404".
            return "HTTP " + std::to_string(n(0));

        case ErroDePagina: {
            // Number 0 and number 2 go in as int, with text 1 between them.
            std::string texto =
                TextoDoErroDePagina(static_cast<int>(n(0)), t(1), static_cast<int>(n(2)));
            // The hourly limit, when that is why, on a line of its own.
            if (falha.Dentro) {
                texto += "\n" + Dentro(falha);
            }
            return texto;
        }
        case PaginaGrandeDemais:
            return TextoDaPaginaGrandeDemais(static_cast<int>(n(0)),
                                             static_cast<std::size_t>(n(1)));
        case PaginaQueNaoVeio:
            return TextoDaPaginaQueNaoVeio(static_cast<int>(n(0)), Dentro(falha));
        case SemSha256ParaALoja:
            return TextoSemSha256ParaALoja(t(0));
        case ArquivoForaDaLoja:
            return TextoDoArquivoForaDaLoja(t(0));
        case LimiteDaApi:
            // A zero in number 0 passes an empty time to the builder; any other value is written
            // as hour and date.
            return TextoDoLimiteDaApi(n(0) == 0 ? std::string()
                                                : TextoDaHora(n(0), kFormatoDaHoraEData));
        case LimiteDaApiHoje:
            // The same builder as LimiteDaApi, but the time is written with the hour alone.
            return TextoDoLimiteDaApi(TextoDaHora(n(0), kFormatoDaHora));

        case TokenNaoEnviado:
            return kTokenNaoEnviado;
        case CaminhoDoProgramaDesconhecido:
            return kCaminhoDoProgramaDesconhecido;
        case Sha256Falhou:
            return kSha256Falhou;
        case CaminhoForaDaPaginaDeCodigo:
            return kCaminhoForaDaPaginaDeCodigo;
        case ProgramaNaoIniciado:
            return TextoDoProgramaNaoIniciado(t(0));
        case ScriptNaoGravado:
            return TextoDoScriptNaoGravado(t(0));

        case AssinaturaRecusadaPor:
            // The refusal sentence wraps the inner failure, which is one of the fixed Motivo
            // phrases listed below.
            return TextoDaAssinaturaRecusadaPor(Dentro(falha));
        case MotivoBase64:
            return kMotivoBase64;
        case MotivoIncompleto:
            return kMotivoIncompleto;
        case MotivoTamanho:
            return kMotivoTamanho;
        case MotivoTamanhoDoComentario:
            return kMotivoTamanhoDoComentario;
        case MotivoIlegivel:
            return kMotivoIlegivel;
        case MotivoAlgoritmo:
            return kMotivoAlgoritmo;
        case MotivoLegadaGrandeDemais:
            return kMotivoLegadaGrandeDemais;
        case MotivoLibsodium:
            return kMotivoLibsodium;
        case MotivoChave:
            return kMotivoChave;
        case MotivoNaoConfere:
            return kMotivoNaoConfere;
        case MotivoComentario:
            return kMotivoComentario;
        case Base64Invalido:
            return kBase64Invalido;
        case ChavePublicaInvalida:
            return TextoDaChavePublicaInvalida(t(0));

        case NomeInvalido:
            // Text 0 is the name, and the inner failure gives the rule it broke, one of the Nome
            // phrases that follow.
            return TextoDoNomeInvalido(t(0), Dentro(falha));
        case NomeIndicaPasta:
            return kNomeIndicaPasta;
        case NomeAbsoluto:
            return kNomeAbsoluto;
        case NomeComSeparador:
            return kNomeComSeparador;
        case NomeComUnidade:
            return kNomeComUnidade;
        case NomeComControle:
            return kNomeComControle;
        case NomeReservadoDoKorvane:
            return kNomeReservadoDoKorvane;
        case NomeComProibido:
            return kNomeComProibido;
        case NomeComPontoNoFim:
            return kNomeComPontoNoFim;
        case NomeReservadoDoWindows:
            return kNomeReservadoDoWindows;
        case DestinoComControle:
            return kDestinoComControle;
        case ZipInvalido:
            return kZipInvalido;
        case ZipGrandeDemais:
            return kZipGrandeDemais;
        case EntradaQueNaoEArquivo:
            return TextoDaEntradaQueNaoEArquivo(t(0));
        case EntradaForaDaPasta:
            return TextoDaEntradaForaDaPasta(t(0));
        case EntradaDeNomeInvalido:
            return TextoDaEntradaDeNomeInvalido(t(0), Dentro(falha));
        case Extracao:
            return TextoDaExtracao(t(0), Dentro(falha));
        case ExtracaoDoPacote:
            // A fixed word for the package stands where Extracao puts text 0.
            return TextoDaExtracao(kOPacote, Dentro(falha));
        case ErroDesconhecido:
            return kErroDesconhecido;
        case DadosAlemDoDeclarado:
            return TextoDosDadosAlemDoDeclarado(t(0));
        case EspacoInsuficiente:
            return TextoDoEspacoInsuficiente(static_cast<std::uintmax_t>(n(0)),
                                             static_cast<std::uintmax_t>(n(1)));
        case NomeVazio:
            return kNomeVazio;

        case PastaNaoCriada:
            // The six cases below name the path in text 0, then append the wrapped reason through
            // ComOMotivo when there is one.
            return ComOMotivo(TextoDaPastaNaoCriada(t(0)), falha);
        case PastaNaoAberta:
            return ComOMotivo(TextoDaPastaNaoAberta(t(0)), falha);
        case ArquivoNaoCriado:
            return ComOMotivo(TextoDoArquivoNaoCriado(t(0)), falha);
        case ArquivoNaoGravado:
            return ComOMotivo(TextoDoArquivoNaoGravado(t(0)), falha);
        case ArquivoNaoSubstituido:
            return ComOMotivo(TextoDoArquivoNaoSubstituido(t(0)), falha);
        case ArquivoNaoLido:
            return ComOMotivo(TextoDoArquivoNaoLido(t(0)), falha);
        // Its sentence ends with ". ": the cause follows at once.
        case PastaSemGravacao:
            return TextoDaPastaSemGravacao(t(0)) + Dentro(falha);
        case CaminhoComErro:
            // With no inner failure this ends in ": " followed by nothing.
            return t(0) + ": " + Dentro(falha);

        case EntradaNaoComum:
            return TextoDaEntradaNaoComum(t(0));
        case EntradaRecusada:
            return TextoDaEntradaRecusada(t(0), Dentro(falha));
        case EntradaNaoLida:
            return TextoDaEntradaNaoLida(t(0), Dentro(falha));
        case EntradaNaoGuardada:
            return TextoDaEntradaNaoGuardada(t(0), Dentro(falha));
        case EntradaNaoDescartada:
            return TextoDaEntradaNaoDescartada(t(0), Dentro(falha));
        case LojaSemReivindicacao:
            return TextoDaLojaSemReivindicacao(t(0), Dentro(falha));
        case EsperaEsgotada:
            return TextoDaEsperaEsgotada(t(0), t(1));
        case EspacoDoDownload:
            return TextoDoEspacoDoDownload(static_cast<std::uintmax_t>(n(0)), n(1));
        case ItemEmConflito:
            // Number 1 acts as a flag: any nonzero value passes true.
            return TextoDoItemEmConflito(t(0), n(1) != 0);
        case ItemNaoMovido:
            return ComOMotivo(TextoDoItemNaoMovido(t(0), t(1)), falha);
        case ItemNaoRestaurado:
            // Here the inner sentence comes first and this sentence follows it directly, with no
            // separator added at this point.
            return Dentro(falha) + TextoDoItemNaoRestaurado(t(0), t(1));
        case ExecutavelNaoRestaurado:
            return Dentro(falha) + TextoDoExecutavelNaoRestaurado(t(0), t(1), t(2));
        case ListaSalvaRecusada:
            return TextoDaListaSalvaRecusada(t(0), Dentro(falha));
        case ListaNaoEDoKorvane:
            return kListaNaoEDoKorvane;
        case ListaComHoraIlegivel:
            return kListaComHoraIlegivel;
        case ListaComPaginaIlegivel:
            return kListaComPaginaIlegivel;
        case ListaComPaginasDemais:
            return kListaComPaginasDemais;
        case ListaCortada:
            return kListaCortada;
        case ListaComLinhaSemFim:
            return kListaComLinhaSemFim;
        case ListaAcimaDoLimite:
            return kListaAcimaDoLimite;

        case PacoteNaoEncontrado:
            return kPacoteNaoEncontrado;
        case InstalacaoCancelada:
            return kInstalacaoCancelada;
        case FormatoNaoSuportado:
            return TextoDoFormatoNaoSuportado(t(0));
        case PacoteSemExecutavel:
            return TextoDoPacoteSemExecutavel(t(0));
        case PacoteComACopia:
            return TextoDoPacoteComACopia(t(0), t(1));
        case PastaEmUso:
            return TextoDaPastaEmUso(t(0));
        case PacoteEmUso:
            return TextoDoPacoteEmUso(t(0));
        case DiarioNaoGravado:
            return TextoDoDiarioNaoGravado(Dentro(falha));
        case InstalacaoNaoDesfeita:
            return TextoDaInstalacaoNaoDesfeita(Dentro(falha));
        case DiarioRecusado:
            return TextoDoDiarioRecusado(t(0), t(1));
        case NomesRepetidos:
            return TextoDosNomesRepetidos(t(0));
        case ArquivoCorrompido:
            return kArquivoCorrompido;
        case ArquivoIncompleto:
            return TextoDoArquivoIncompleto(static_cast<std::uintmax_t>(n(0)), n(1));
        case CorteAntesDoFim:
            return TextoDoCorteAntesDoFim(static_cast<std::uintmax_t>(n(0)), n(1));
        case ArquivoMudouNoServidor:
            return kArquivoMudouNoServidor;
        case ContentRangeInesperado:
            // Like Causa, the detail is the inner sentence when present, otherwise text 0.
            return TextoDoContentRangeInesperado(falha.Dentro ? Dentro(falha) : t(0));
        case Nenhum:
            return kNenhum;
        case AssinaturaRecusada:
            // The presence of an inner failure picks between the two builder overloads.
            return falha.Dentro ? TextoDaAssinaturaRecusada(t(0), Dentro(falha))
                                : TextoDaAssinaturaRecusada(t(0));
        case AssinaturaNaoPublicada:
            return kAssinaturaNaoPublicada;
        case AssinaturaSemVersao:
            return kAssinaturaSemVersao;
        case AssinaturaDeVersaoNaoMaisNova:
            return kAssinaturaDeVersaoNaoMaisNova;
        case AssinaturaDeOutraVersao:
            return kAssinaturaDeOutraVersao;
        case AssinaturaSemArquivo:
            return kAssinaturaSemArquivo;
        case AssinaturaDeOutroArquivo:
            return kAssinaturaDeOutroArquivo;

        case ModoSemExecutavel:
            return kModoSemExecutavel;
        case CopiaNaoEncontrada:
            // When present, the inner failure goes in parentheses after the copy's sentence.
            return falha.Dentro ? TextoDaCopiaNaoEncontrada(t(0)) + " (" + Dentro(falha) + ")"
                                : TextoDaCopiaNaoEncontrada(t(0));
        case CopiaJaExistente:
            return TextoDaCopiaJaExistente(t(0));
        case NenhumaCopia:
            return TextoDeNenhumaCopia(t(0), t(1));

        case BuildNovaNaoEncontrada:
            return kBuildNovaNaoEncontrada;
        case BuildNovaSemSha256:
            return kBuildNovaSemSha256;
        case BuildNovaVazia:
            return kBuildNovaVazia;
    }
    // A code that none of the cases above matches reads as its first text.
    return t(0);
}

std::string TextoDaFalha(TCausaDaFalha causa, std::string_view detalhe) {
    // The Causa case above calls this too, so detalhe may be a whole nested sentence rather than a
    // short technical note.
    std::string texto(FraseDaCausa(causa));
    if (!detalhe.empty()) {
        texto += " (";
        texto += detalhe;
        texto += ")";
    }
    return texto;
}

std::string TextoDaFalhaDoSistema(const std::error_code& erro) {
    return TextoDaFalha(FalhaDoSistema(erro));
}

std::string TextoDaFalha(const std::exception& erro) {
    // FalhaDe extracts the TFalha that the exception carries, so exceptions share the same
    // sentences as failures reported through events.
    return TextoDaFalha(FalhaDe(erro));
}
