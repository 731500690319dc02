#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// Every setting the program takes from its environment, read in one place.
struct TConfiguracao {
    std::string ApiUrl = "https://api.github.com";
    // owner/name of the repository whose release list is read.
    std::string Repositorio = "Lumetra/desktop-lumetra-releases";
    std::chrono::milliseconds TempoLimiteHttp{60000};
    // Raises the API's hourly limit and opens a private release list; empty: none. A secret:
    // only the HTTP client's requests to ApiUrl may carry it.
    std::string TokenDaApi;
    std::optional<std::string> Temp;  // TEMP as set, in UTF-8, unchecked
    std::string Home;
    std::string HostDeMensagens = "mensagens.example.com";
    std::string TelefoneDoSuporte = "5500000000000";
    // The running program, which the self-update replaces; empty when the system cannot tell.
    std::filesystem::path Executavel;
    // Where the support log goes: %LOCALAPPDATA%\Korvane on Windows, $XDG_STATE_HOME/korvane
    // (else ~/.local/state/korvane) elsewhere; empty: no log.
    std::filesystem::path PastaDoRegistro;
};

TConfiguracao LerConfiguracao();
