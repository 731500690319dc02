/*
 * Turns a failure cause into the sentence the user reads, and a system error code into a cause.
 * kTextos holds the single wording of each cause. TextoDaFalha looks a cause up there and appends
 * the technical detail. CausaDoSistema first tries the Windows codes, where it is built for
 * Windows, and then the portable errno conditions, falling back to OutraFalhaDeArquivo.
 * TextoDaFalhaDoSistema chains the two, using the error's own message and number as the detail.
 */
#include "net/TextosDeFalha.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace {

using TTexto = std::pair<TCausaDaFalha, std::string_view>;

// The one place that words failures; the technical detail is added after these.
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

#ifdef _WIN32
// Codes of the Windows API, as std::filesystem and GetLastError report them.
bool CausaDoWindows(int codigo, TCausaDaFalha& causa) {
    // Only the codes listed here are mapped; each case writes causa and returns true. Any other
    // code returns false and leaves causa as it was, so the caller goes on to the portable
    // conditions.
    switch (codigo) {
        case 2:    // ERROR_FILE_NOT_FOUND
        case 3:    // ERROR_PATH_NOT_FOUND
        case 15:   // ERROR_INVALID_DRIVE
        case 53:   // ERROR_BAD_NETPATH
        case 267:  // ERROR_DIRECTORY
            causa = TCausaDaFalha::CaminhoNaoEncontrado;
            return true;
        case 5:   // ERROR_ACCESS_DENIED
        case 19:  // ERROR_WRITE_PROTECT
            causa = TCausaDaFalha::PermissaoNegada;
            return true;
        case 32:    // ERROR_SHARING_VIOLATION
        case 33:    // ERROR_LOCK_VIOLATION
        case 1224:  // ERROR_USER_MAPPED_FILE
            causa = TCausaDaFalha::ArquivoEmUso;
            return true;
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            causa = TCausaDaFalha::CaminhoLongoDemais;
            return true;
        case 39:    // ERROR_HANDLE_DISK_FULL
        case 112:   // ERROR_DISK_FULL
        case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
            causa = TCausaDaFalha::DiscoCheio;
            return true;
        // An unlisted code is not an error here; it only means this table has no opinion on it.
        default:
            return false;
    }
}
#endif

}  // namespace

std::string TextoDaFalha(TCausaDaFalha causa, std::string_view detalhe) {
    // A linear search over the table, so the first pair for a cause decides its sentence.
    const auto it = std::find_if(kTextos.begin(), kTextos.end(),
                                 [causa](const TTexto& par) { return par.first == causa; });
    // A cause with no entry gives an empty sentence rather than a failure, and the detail then
    // still follows.
    std::string texto(it != kTextos.end() ? it->second : std::string_view());
    // Example: a cause with sentence S and detalhe "x" gives "S (x)". With an empty detalhe the
    // result is S alone. With a cause missing from kTextos and detalhe "x", the result is " (x)"
    // with its leading space.
    if (!detalhe.empty()) {
        texto += " (";
        texto += detalhe;
        texto += ")";
    }
    return texto;
}

TCausaDaFalha CausaDoSistema(const std::error_code& erro) {
#ifdef _WIN32
    // Only a system_category code is read as a Windows code. A generic_category value with the
    // same number skips this and is matched by errno meaning below.
    if (TCausaDaFalha causa;
        erro.category() == std::system_category() && CausaDoWindows(erro.value(), causa)) {
        return causa;
    }
#endif
    // The order of the pairs matters only when one error is equivalent to several conditions; the
    // first match wins. EDQUOT is not defined everywhere, hence its guard and the cast into errc.
    const std::pair<std::errc, TCausaDaFalha> casos[] = {
        {std::errc::no_space_on_device, TCausaDaFalha::DiscoCheio},
#ifdef EDQUOT
        {static_cast<std::errc>(EDQUOT), TCausaDaFalha::DiscoCheio},
#endif
        {std::errc::permission_denied, TCausaDaFalha::PermissaoNegada},
        {std::errc::operation_not_permitted, TCausaDaFalha::PermissaoNegada},
        {std::errc::read_only_file_system, TCausaDaFalha::PermissaoNegada},
        {std::errc::text_file_busy, TCausaDaFalha::ArquivoEmUso},
        {std::errc::device_or_resource_busy, TCausaDaFalha::ArquivoEmUso},
        {std::errc::no_such_file_or_directory, TCausaDaFalha::CaminhoNaoEncontrado},
        {std::errc::not_a_directory, TCausaDaFalha::CaminhoNaoEncontrado},
        {std::errc::filename_too_long, TCausaDaFalha::CaminhoLongoDemais},
    };
    for (const auto& [condicao, causa] : casos) {
        // Comparing an error_code with an errc goes through the category's equivalence. So a
        // system code whose meaning is one of these conditions matches even though its number
        // differs.
        if (erro == condicao) {
            return causa;
        }
    }
    // Reached for any unmatched code, including a zero or default-constructed error_code.
    return TCausaDaFalha::OutraFalhaDeArquivo;
}

std::string TextoDaFalhaDoSistema(const std::error_code& erro) {
    // The detail is the system's message, then ", código " and the numeric value, so support sees
    // both the wording and the raw number.
    return TextoDaFalha(CausaDoSistema(erro),
                        erro.message() + ", código " + std::to_string(erro.value()));
}
