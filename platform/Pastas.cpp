#include "platform/Pastas.h"

std::filesystem::path PastaTemporaria(const TConfiguracao& config) {
    if (config.Temp && !config.Temp->empty()) {
        // UTF-8: a narrow path would be read in the ANSI code page on Windows.
        return std::filesystem::path(std::u8string(config.Temp->begin(), config.Temp->end()));
    }
    return std::filesystem::temp_directory_path();
}

std::filesystem::path PastaPadraoDeInstalacao(const TConfiguracao& config) {
    if (config.PastaDaInstalacao) {
        return *config.PastaDaInstalacao;
    }
#ifdef _WIN32
    return std::filesystem::path(L"C:\\Tervalo");
#else
    return std::filesystem::path(config.Home.empty() ? "." : config.Home) / "Tervalo";
#endif
}
