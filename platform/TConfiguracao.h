#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // KORVANE_PASTA: the shop's Tervalo folder, which IT sets where it is not C:\Tervalo (the
    // MSI's PASTATERVALO); unset or empty: none, the default applies.
    std::optional<std::filesystem::path> PastaDaInstalacao;
    std::string HostDeMensagens = "mensagens.example.com";
    std::string TelefoneDoSuporte = "5500000000000";
    // The running program, which the self-update replaces; empty when the system cannot tell.
    std::filesystem::path Executavel;
    // What one second of the pauses between a download's retries lasts; tests shorten it.
    std::chrono::milliseconds SegundoDaRetomada{1000};
    // The minisign public keys pinned when the program was built (base64 lines of
    // minisign.pub); not from the environment: the program's entry sets them.
    std::vector<std::string> ChavesPublicas{};
    // Where the support log goes: %LOCALAPPDATA%\Korvane on Windows, $XDG_STATE_HOME/korvane
    // (else ~/.local/state/korvane) elsewhere; empty: no log.
    std::filesystem::path PastaDoRegistro;
    // KORVANE_CACHE_DA_LOJA: the shop's shared folder of verified files (a UNC path, a mapped
    // drive, a local folder, a USB stick); empty: every file comes from the release service.
    std::filesystem::path CacheDaLoja;
    // KORVANE_CACHE_DA_LOJA_MAX ("20G", "500M", bytes): the most the cache's entries may take.
    std::uint64_t TamanhoMaximoDaLoja = std::uint64_t{10} << 30;
};

TConfiguracao LerConfiguracao();

// owner/name in GitHub's own letters, so the value can only pick a repository, never another
// path of the API.
bool RepositorioValido(std::string_view texto);
