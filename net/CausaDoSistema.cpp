/*
 * Maps a system error code to the cause shown to the user. On Windows, codes of the system
 * category are first looked up as Windows API error numbers. Any code not matched there is
 * compared with portable errc conditions in table order, and the first match wins. Anything left
 * over is OutraFalhaDeArquivo.
 */
#include "net/TCausaDaFalha.h"

#include <cerrno>
#include <utility>

namespace {

#ifdef _WIN32
// Codes of the Windows API, as std::filesystem and GetLastError report them.
bool CausaDoWindows(int codigo, TCausaDaFalha& causa) {
    // Returns false for any other code, so the caller falls through to the portable table.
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
        default:
            return false;
    }
}
#endif

}  // namespace

TCausaDaFalha CausaDoSistema(const std::error_code& erro) {
#ifdef _WIN32
    // Only the system category carries Windows error numbers; a generic errno of the same value
    // means something else, so the category is checked before the switch.
    if (TCausaDaFalha causa;
        erro.category() == std::system_category() && CausaDoWindows(erro.value(), causa)) {
        return causa;
    }
#endif
    // EDQUOT is guarded because not every platform defines it. Cast to errc, it compares just like
    // the named conditions.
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
        // The comparison goes through error_condition equivalence, so a system code that its
        // category maps to, say, permission_denied matches even though its raw value is not that
        // errno.
        if (erro == condicao) {
            return causa;
        }
    }
    // Example: EIO, or a Windows code not listed above, ends here.
    return TCausaDaFalha::OutraFalhaDeArquivo;
}
