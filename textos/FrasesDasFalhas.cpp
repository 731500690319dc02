/*
 * Builds the Portuguese failure texts that the rest of the program shows to the user or writes to
 * the support log. A constant table pairs each TCausaDaFalha with a sentence saying what happened
 * and what to try, and FraseDaCausa looks causes up in it. Every other function formats one
 * failure by splicing the caller's names, paths, numbers and causes into fixed wording, using the
 * local helpers Juntar and ComACausa. The read-only table is the only shared state, so these
 * functions can be called in any order. Numbers go through std::to_string, so they carry no
 * thousands separators and no locale formatting.
 */
#include "textos/FrasesDasFalhas.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using TTexto = std::pair<TCausaDaFalha, std::string_view>;

// What happened and what to try, for each cause; TextoDaFalha adds the technical detail.
constexpr auto kTextos = std::to_array<TTexto>({
    {TCausaDaFalha::SemConexao,
     "Sem conexão com a rede. Verifique o cabo ou o Wi-Fi e tente novamente."},
    {TCausaDaFalha::NomeNaoEncontrado,
     "O endereço do servidor não foi encontrado. Verifique a conexão com a internet; em rede de "
     "empresa, confira o DNS e o proxy."},
    {TCausaDaFalha::ProxyNaoEncontrado,
     "O endereço do proxy configurado não foi encontrado. Confira as configurações de proxy do "
     "computador."},
    {TCausaDaFalha::ConexaoRecusada,
     "O servidor recusou a conexão. Ele pode estar fora do ar ou um firewall pode estar "
     "bloqueando o acesso; tente novamente em alguns minutos."},
    {TCausaDaFalha::TempoDeConexao,
     "O servidor não atendeu a conexão a tempo. Verifique a internet e tente novamente; em rede "
     "de empresa, um firewall ou proxy pode estar bloqueando."},
    {TCausaDaFalha::TempoDeResposta,
     "O servidor parou de responder. Verifique a internet e tente novamente."},
    {TCausaDaFalha::FalhaTls,
     "Não foi possível abrir uma conexão segura com o servidor. Um proxy, firewall ou antivírus "
     "que inspeciona conexões pode estar interferindo; tente em outra rede ou avise o suporte."},
    {TCausaDaFalha::CertificadoNaoConfiavel,
     "O certificado de segurança do servidor não é confiável, e a conexão foi interrompida para "
     "proteger os dados. Confira a data e a hora do computador; em rede de empresa, um proxy ou "
     "antivírus que inspeciona HTTPS pode ser a causa."},
    {TCausaDaFalha::ConexaoInterrompida,
     "A conexão caiu no meio da transferência. Verifique a internet e tente novamente."},
    {TCausaDaFalha::RedirecionamentosDemais,
     "O servidor redirecionou o pedido vezes demais. Tente novamente mais tarde; se continuar, "
     "avise o suporte."},
    {TCausaDaFalha::EnderecoNaoSuportado,
     "O endereço não é http nem https, os únicos que o Korvane usa. Avise o suporte."},
    {TCausaDaFalha::EnderecoInvalido, "O endereço do servidor é inválido. Avise o suporte."},
    {TCausaDaFalha::FalhaNoProxy,
     "O proxy não conseguiu encaminhar a conexão. Confira as configurações de proxy ou fale com "
     "o responsável pela rede."},
    {TCausaDaFalha::ProxyExigeAutenticacao,
     "O proxy exige autenticação e não aceitou o usuário deste computador. Fale com o "
     "responsável pela rede."},
    {TCausaDaFalha::OutraFalhaDeRede,
     "A transferência falhou. Tente novamente; se continuar, avise o suporte."},
    {TCausaDaFalha::DiscoCheio,
     "Não há espaço livre no disco. Libere espaço ou escolha outra pasta e tente novamente."},
    {TCausaDaFalha::PermissaoNegada,
     "Acesso negado. O arquivo pode estar aberto em outro programa (o Tervalo em execução ou um "
     "antivírus examinando-o): feche o Tervalo, aguarde alguns segundos e tente novamente; se "
     "continuar, confira se este usuário pode gravar na pasta escolhida."},
    {TCausaDaFalha::ArquivoEmUso,
     "O arquivo está em uso por outro programa. Feche o Tervalo se estiver aberto; um antivírus "
     "também pode estar examinando o arquivo: aguarde alguns segundos e tente novamente."},
    {TCausaDaFalha::CaminhoNaoEncontrado,
     "A pasta ou o arquivo não foi encontrado. Confira a pasta escolhida e tente novamente."},
    {TCausaDaFalha::CaminhoLongoDemais,
     "O nome ou o caminho do arquivo é longo demais para o sistema. Escolha uma pasta de "
     "instalação de caminho mais curto (por exemplo C:\\Tervalo) e tente novamente."},
    {TCausaDaFalha::OutraFalhaDeArquivo,
     "O sistema recusou a operação com o arquivo. Tente novamente; se continuar, avise o "
     "suporte."},
});

// Concatenates up to three pieces into a new string. fim defaults to empty, so two-piece calls
// work: Juntar("a", "b") gives "ab". Because it returns a std::string, callers can chain further
// pieces with +, and many of them do.
std::string Juntar(std::string_view inicio, std::string_view meio, std::string_view fim = {}) {
    std::string texto(inicio);
    texto += meio;
    texto += fim;
    return texto;
}

// "<inicio><nome> (<causa>)": the shop cache's lines for the support log.
std::string ComACausa(std::string_view inicio, std::string_view nome, std::string_view causa) {
    // Formats a support-log line, for example ("X: ", "f.zip", "acesso negado") gives "X: f.zip
    // (acesso negado)". An empty causa still leaves " ()" at the end, and no final period is
    // added.
    return Juntar(inicio, nome, " (") + std::string(causa) + ")";
}

}  // namespace

// Searches the table linearly and returns the first entry whose cause matches, so a duplicated
// cause would hide any later entry for it. The view points into static storage and stays valid for
// the whole run.
std::string_view FraseDaCausa(TCausaDaFalha causa) {
    const auto it = std::find_if(kTextos.begin(), kTextos.end(),
                                 [causa](const TTexto& par) { return par.first == causa; });
    // A cause with no entry yields an empty view rather than an error, so callers must cope with
    // an empty sentence.
    return it != kTextos.end() ? it->second : std::string_view();
}

std::string TextoDoErroDoSistema(std::string_view mensagem, int codigo) {
    // For example ("Acesso negado", 5) gives "Acesso negado, código 5". A negative code is printed
    // with its minus sign.
    return Juntar(mensagem, ", código ") + std::to_string(codigo);
}

std::string TextoDaRespostaGrandeDemais(std::size_t megabytes) {
    // Prints megabytes exactly as given, with no conversion from bytes here.
    return "A resposta passa de " + std::to_string(megabytes) + " MB.";
}

// Starts in lower case and has no final period, so it reads as a detail added after the
// TempoDeResposta sentence.
std::string TextoDoNadaRecebido(std::int64_t milissegundos) {
    return "nada recebido em " + std::to_string(milissegundos) + " ms";
}

// segundos arrives already formatted as text, so its unit and style are up to the caller. This
// sentence supplies the closing period.
std::string TextoDoPrazoDoTexto(std::string_view segundos) {
    return Juntar("O servidor não entregou a resposta em ", segundos, ".");
}

// For example (1000, "30 s") gives "O download ficou abaixo de 1000 bytes/s por 30 s e foi
// interrompido.".
std::string TextoDoDownloadLento(std::int64_t bytesPorSegundo, std::string_view segundos) {
    return Juntar("O download ficou abaixo de " + std::to_string(bytesPorSegundo) + " bytes/s por ",
                  segundos, " e foi interrompido.");
}

std::string TextoDoCabecalhoGrandeDemais(std::size_t kilobytes) {
    // Prints kilobytes unchanged and names libcurl's limit, which explains an otherwise misleading
    // libcurl "Out of memory" message.
    return "O servidor enviou um cabeçalho de resposta com mais de " + std::to_string(kilobytes) +
           " KB, o limite do libcurl, e a resposta foi recusada. Avise o suporte.";
}

std::string TextoDoErroDePagina(int status, std::string_view frase, int pagina) {
    // For example (404, "Not Found", 3) gives "GitHub retornou 404: Not Found na página 3", with
    // no final period.
    return Juntar("GitHub retornou " + std::to_string(status) + ": ", frase, " na página ") +
           std::to_string(pagina);
}

std::string TextoDaPaginaGrandeDemais(int pagina, std::size_t megabytes) {
    return "A página " + std::to_string(pagina) + " da lista de versões passa de " +
           std::to_string(megabytes) + " MB e foi recusada.";
}

std::string TextoDaPaginaQueNaoVeio(int pagina, std::string_view causa) {
    // The fixed part ends in ". ", so the client's causa text, appended verbatim, begins a new
    // sentence.
    return Juntar(
        "A página " + std::to_string(pagina) +
            " da lista de versões não pôde ser obtida; a lista mostra as páginas anteriores. ",
        causa);
}

std::string TextoSemSha256ParaALoja(std::string_view arquivo) {
    // A fragment with no final period, led by the file name.
    return std::string(arquivo) + " não tem SHA-256 publicado e não vai para a cache da loja";
}

std::string TextoDoArquivoForaDaLoja(std::string_view arquivo) {
    return std::string(arquivo) +
           " foi conferido, mas a cache da loja não o guardou (o motivo está no registro de "
           "suporte)";
}

// An empty liberadoAs selects the generic "try again later" ending. Otherwise the time is inserted
// as given: "14:05" ends the text with "; ele é liberado às 14:05 (hora deste computador)."
std::string TextoDoLimiteDaApi(std::string_view liberadoAs) {
    const std::string inicio = "O limite de consultas por hora do GitHub foi atingido";
    if (liberadoAs.empty()) {
        return inicio + "; tente novamente mais tarde.";
    }
    return Juntar(inicio + "; ele é liberado às ", liberadoAs, " (hora deste computador).");
}

std::string TextoDoProgramaNaoIniciado(std::string_view programa) {
    return Juntar("Não foi possível iniciar ", programa);
}

std::string TextoDoScriptNaoGravado(std::string_view caminho) {
    return Juntar("Não foi possível gravar o script de atualização: ", caminho);
}

std::string TextoDaAssinaturaRecusadaPor(std::string_view motivo) {
    // motivo is meant to be one of the kMotivo constants; this sentence wraps it and adds the
    // period.
    return Juntar("Assinatura recusada: ", motivo, ".");
}

std::string TextoDaChavePublicaInvalida(std::string_view chave) {
    return Juntar("Chave pública minisign inválida: ", chave);
}

std::string TextoDoNomeInvalido(std::string_view nome, std::string_view motivo) {
    // The name goes in double quotes and motivo in parentheses: ("CON", kNomeReservadoDoWindows)
    // gives "Nome de arquivo inválido: "CON" (nome reservado do Windows).".
    return Juntar("Nome de arquivo inválido: \"", nome, "\" (") + std::string(motivo) + ").";
}

std::string TextoDaEntradaQueNaoEArquivo(std::string_view caminho) {
    return Juntar("O ZIP contém uma entrada que não é arquivo nem pasta: ", caminho);
}

std::string TextoDaEntradaForaDaPasta(std::string_view caminho) {
    return Juntar("O ZIP contém uma entrada que sai da pasta: ", caminho);
}

std::string TextoDaEntradaDeNomeInvalido(std::string_view caminho, std::string_view motivo) {
    // The cause follows an em dash, and no period is added after it.
    return Juntar("O ZIP contém uma entrada com nome inválido: ", caminho, " — ") +
           std::string(motivo);
}

std::string TextoDaExtracao(std::string_view caminho, std::string_view causa) {
    // When no single entry failed, caller passes kOPacote as caminho, giving "Falha ao extrair o
    // pacote: <causa>".
    return Juntar("Falha ao extrair ", caminho, ": ") + std::string(causa);
}

std::string TextoDosDadosAlemDoDeclarado(std::string_view caminho) {
    return Juntar("Falha ao extrair ", caminho, ": os dados passam do tamanho declarado.");
}

std::string TextoDoEspacoInsuficiente(std::uintmax_t precisaMb, std::uintmax_t livresMb) {
    // Both values must already be in megabytes; this function does no rounding or conversion.
    return "Espaço insuficiente em disco: o pacote precisa de " + std::to_string(precisaMb) +
           " MB e há " + std::to_string(livresMb) + " MB livres.";
}

std::string TextoDaPastaNaoCriada(std::string_view pasta) {
    return Juntar("Não foi possível criar a pasta: ", pasta);
}

std::string TextoDaPastaNaoAberta(std::string_view pasta) {
    return Juntar("Não foi possível abrir a pasta: ", pasta);
}

std::string TextoDoArquivoNaoCriado(std::string_view arquivo) {
    return Juntar("Não foi possível criar o arquivo: ", arquivo);
}

std::string TextoDoArquivoNaoGravado(std::string_view arquivo) {
    return Juntar("Falha ao gravar o arquivo: ", arquivo);
}

std::string TextoDoArquivoNaoSubstituido(std::string_view arquivo) {
    return Juntar("Não foi possível substituir o arquivo: ", arquivo);
}

std::string TextoDoArquivoNaoLido(std::string_view arquivo) {
    return Juntar("Não foi possível ler o arquivo: ", arquivo);
}

std::string TextoDaPastaSemGravacao(std::string_view pasta) {
    // Ends with ". ", trailing space included, so a following sentence can be appended directly.
    return Juntar("Não é possível gravar na pasta ", pasta, ". ");
}

std::string TextoDoEspacoDoDownload(std::uintmax_t livres, std::int64_t necessarios) {
    // A lower-case fragment with raw byte counts and no period, for use inside a longer message.
    return std::to_string(livres) + " bytes livres, " + std::to_string(necessarios) +
           " necessários";
}

std::string TextoDoItemEmConflito(std::string_view item, bool haUmaPasta) {
    // haUmaPasta picks the wording: true gives "uma pasta", false gives "um arquivo ou atalho".
    return Juntar("Não foi possível instalar ", item, ": a pasta de instalação já tem ") +
           (haUmaPasta ? "uma pasta" : "um arquivo ou atalho") + " com esse nome.";
}

std::string TextoDoItemNaoMovido(std::string_view de, std::string_view para) {
    return Juntar("Não foi possível mover ", de, " para ") + std::string(para);
}

std::string TextoDoItemNaoRestaurado(std::string_view item, std::string_view causa) {
    // The leading space lets this be appended straight after the failure sentence it follows.
    return Juntar(" Não foi possível restaurar ", item, " (") + std::string(causa) + ").";
}

std::string TextoDoExecutavelNaoRestaurado(std::string_view principal, std::string_view copia,
                                           std::string_view causa) {
    // Also starts with a space. For example ("app.exe", "app.exe.bak", "x") gives " Não foi
    // possível restaurar app.exe a partir de app.exe.bak (x).".
    return Juntar(" Não foi possível restaurar ", principal, " a partir de ") +
           Juntar(copia, " (", causa) + ").";
}

std::string TextoDaListaSalvaRecusada(std::string_view arquivo, std::string_view motivo) {
    // Starts in lower case with no final period; motivo is expected to be one of the kLista
    // constants.
    return Juntar("lista salva recusada: ", arquivo, " (") + std::string(motivo) + ")";
}

std::string TextoDoFormatoNaoSuportado(std::string_view extensao) {
    return Juntar("Formato de pacote não suportado: ", extensao);
}

std::string TextoDoPacoteSemExecutavel(std::string_view executavel) {
    return Juntar("Pacote inválido: não contém ", executavel, ".");
}

std::string TextoDoPacoteComACopia(std::string_view copia, std::string_view executavel) {
    // Chains two Juntar calls, giving "Pacote inválido: contém <copia>, o nome da cópia de
    // segurança de <executavel>.".
    return Juntar("Pacote inválido: contém ", copia, ", o nome da cópia de segurança de ") +
           Juntar(executavel, ".");
}

std::string TextoDaPastaEmUso(std::string_view pasta) {
    return Juntar("Outra instalação está em andamento nesta pasta: ", pasta,
                  ". Aguarde o fim dela e tente de novo.");
}

std::string TextoDoPacoteEmUso(std::string_view pacote) {
    return Juntar("Outra instalação está em andamento e usa o pacote ", pacote,
                  ". Aguarde o fim dela e tente de novo.");
}

std::string TextoDoDiarioNaoGravado(std::string_view causa) {
    return Juntar("Não foi possível gravar o diário da instalação: ", causa);
}

std::string TextoDaInstalacaoNaoDesfeita(std::string_view causa) {
    return Juntar("Uma instalação interrompida nesta pasta não pôde ser desfeita: ", causa);
}

std::string TextoDoDiarioRecusado(std::string_view preparo, std::string_view nome) {
    // preparo names where the journal was found, and nome is quoted. The sentence states that the
    // folder was left unchanged.
    return Juntar("Diário de instalação recusado em ", preparo, ": ") +
           Juntar("o nome \"", nome, "\" não é de uma instalação. Nada foi alterado na pasta.");
}

std::string TextoDosNomesRepetidos(std::string_view nome) {
    return Juntar("A versão tem mais de um arquivo chamado ", nome,
                  "; nenhum arquivo foi baixado.");
}

std::string TextoDoArquivoIncompleto(std::uintmax_t chegaram, std::int64_t total) {
    // chegaram is unsigned and total is signed, so a negative total would print with a minus sign.
    return "Arquivo incompleto: chegaram " + std::to_string(chegaram) + " de " +
           std::to_string(total) + " bytes.";
}

std::string TextoDoCorteAntesDoFim(std::uintmax_t escritos, std::int64_t total) {
    // Gives only "N de M bytes", with no period, for insertion into a longer message.
    return std::to_string(escritos) + " de " + std::to_string(total) + " bytes";
}

std::string TextoDoContentRangeInesperado(std::string_view valor) {
    return Juntar("Content-Range inesperado: ", valor);
}

// Overload without a reason; the two-argument form puts motivo in parentheses before the same
// ending.
std::string TextoDaAssinaturaRecusada(std::string_view nome) {
    return Juntar("A assinatura de ", nome, " não confere; o arquivo foi descartado.");
}

std::string TextoDaAssinaturaRecusada(std::string_view nome, std::string_view motivo) {
    return Juntar("A assinatura de ", nome, " não confere (") + std::string(motivo) +
           "); o arquivo foi descartado.";
}

std::string TextoDaCopiaNaoEncontrada(std::string_view nome) {
    return Juntar("Cópia de segurança não encontrada: ", nome);
}

std::string TextoDaCopiaJaExistente(std::string_view nome) {
    // Says the name is taken because two installations happened in the same second, and asks the
    // user to retry.
    return Juntar("A cópia de segurança ", nome,
                  " já existe (duas instalações no mesmo segundo); tente de novo.");
}

std::string TextoDeNenhumaCopia(std::string_view executavel, std::string_view pasta) {
    return Juntar("Nenhuma cópia de segurança de ", executavel, " em: ") + std::string(pasta);
}

std::string TextoDaEntradaNaoComum(std::string_view entrada) {
    // Built directly, not with ComACausa, because this case has no cause to add.
    return "Entrada do cache da loja recusada: " + std::string(entrada) + " não é um arquivo comum";
}

std::string TextoDaEntradaRecusada(std::string_view entrada, std::string_view causa) {
    return ComACausa("Entrada do cache da loja descartada: ", entrada, causa);
}

std::string TextoDaEntradaNaoLida(std::string_view entrada, std::string_view causa) {
    return ComACausa("Entrada do cache da loja não lida: ", entrada, causa);
}

std::string TextoDaEntradaNaoGuardada(std::string_view entrada, std::string_view causa) {
    return ComACausa("Não foi possível guardar no cache da loja: ", entrada, causa);
}

std::string TextoDaEntradaNaoDescartada(std::string_view entrada, std::string_view causa) {
    return ComACausa("Não foi possível descartar do cache da loja: ", entrada, causa);
}

std::string TextoDaLojaSemReivindicacao(std::string_view pasta, std::string_view causa) {
    // Uses ComACausa with the folder in the name slot: "Cache da loja sem gravação, baixando
    // direto: <pasta> (<causa>)".
    return ComACausa("Cache da loja sem gravação, baixando direto: ", pasta, causa);
}

std::string TextoDaEsperaEsgotada(std::string_view arquivo, std::string_view computador) {
    // computador fills the parenthesised slot where the other shop-cache lines put a cause.
    return ComACausa("Espera pelo cache da loja esgotada, baixando direto: ", arquivo, computador);
}
