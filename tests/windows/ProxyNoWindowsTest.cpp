/*
 * Checks EscolhedorDeProxyDoSistema against the user's proxy settings, written straight into the
 * registry value where the Control Panel keeps them. The cases are a manual list per scheme with
 * exceptions, no proxy at all, and a configuration script served by TServidorDeScript. The chooser
 * returns a host:port, an empty string for a direct connection, or std::nullopt to leave the
 * choice to libcurl. TConfiguracaoDeProxy restores or deletes the value when destroyed, so each
 * test keeps it alive past its last call.
 */
#include "platform/ProxyDoSistema.h"

#include "tests/windows/TServidorDeScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// This per-user key holds the DefaultConnectionSettings value that the tests overwrite and put
// back.
const wchar_t kConexoes[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

// The user's Internet settings as the Control Panel stores them (what `wine reg` would write),
// put back as they were at the end.
class TConfiguracaoDeProxy {
public:
    // Bit flags for the kind field; each test combines them with |.
    enum : std::uint32_t { kDireto = 1, kManual = 2, kScript = 4 };

    TConfiguracaoDeProxy(std::uint32_t tipo, const std::string& proxies,
                         const std::string& excecoes, const std::string& script = "") {
        RegCreateKeyExW(HKEY_CURRENT_USER, kConexoes, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &FChave, nullptr);
        // The first query passes no buffer and only reports the size. The earlier value is then
        // read into a buffer of that size. If the value is absent, FAntes stays empty.
        DWORD tamanho = 0;
        if (RegQueryValueExW(FChave, L"DefaultConnectionSettings", nullptr, nullptr, nullptr,
                             &tamanho) == ERROR_SUCCESS) {
            FAntes.emplace(tamanho);
            RegQueryValueExW(FChave, L"DefaultConnectionSettings", nullptr, nullptr, FAntes->data(),
                             &tamanho);
        }
        // Version 0x46, a change counter, the kind, then each text with its length before it.
        std::vector<BYTE> valor;
        // Appends a 32-bit number, least significant byte first; 0x46, for example, becomes the
        // bytes 46 00 00 00.
        const auto palavra = [&valor](std::uint32_t numero) {
            for (int i = 0; i < 4; ++i) {
                valor.push_back(static_cast<BYTE>(numero >> (8 * i)));
            }
        };
        // Each text is its byte length, as one word, followed by its bytes with no terminator, so
        // an empty script is just four zero bytes.
        const auto texto = [&](const std::string& conteudo) {
            palavra(static_cast<std::uint32_t>(conteudo.size()));
            valor.insert(valor.end(), conteudo.begin(), conteudo.end());
        };
        palavra(0x46);
        palavra(0);
        palavra(tipo);
        texto(proxies);
        texto(excecoes);
        texto(script);
        RegSetValueExW(FChave, L"DefaultConnectionSettings", 0, REG_BINARY, valor.data(),
                       static_cast<DWORD>(valor.size()));
    }
    ~TConfiguracaoDeProxy() {
        // Writes back the exact earlier bytes, or removes the value when there was none, so the
        // user's settings end as they began.
        if (FAntes) {
            RegSetValueExW(FChave, L"DefaultConnectionSettings", 0, REG_BINARY, FAntes->data(),
                           static_cast<DWORD>(FAntes->size()));
        } else {
            RegDeleteValueW(FChave, L"DefaultConnectionSettings");
        }
        RegCloseKey(FChave);
    }
    TConfiguracaoDeProxy(const TConfiguracaoDeProxy&) = delete;
    TConfiguracaoDeProxy& operator=(const TConfiguracaoDeProxy&) = delete;

private:
    HKEY FChave = nullptr;
    std::optional<std::vector<BYTE>> FAntes;
};

TEST(ProxyNoWindows, ProxyManualDoUsuarioPorEndereco) {
    const TConfiguracaoDeProxy configuracao(
        TConfiguracaoDeProxy::kManual | TConfiguracaoDeProxy::kDireto,
        "http=proxy.empresa:3128;https=proxy.empresa:3129", "<local>;*.interno");
    const TEscolherProxy escolher = EscolhedorDeProxyDoSistema();
    ASSERT_TRUE(escolher);
    // The https= entry answers https URLs and the http= entry answers http ones.
    EXPECT_EQ(escolher("https://api.github.com/repos/x"), "proxy.empresa:3129");
    EXPECT_EQ(escolher("http://api.github.com/x"), "proxy.empresa:3128");
    // "<local>" sends a host name without a dot direct, and "*.interno" matches the next host, so
    // both answer with an empty string.
    EXPECT_EQ(escolher("http://servidor/x"), "");
    EXPECT_EQ(escolher("https://arquivos.interno/x"), "");
}

TEST(ProxyNoWindows, SemProxyNoSistemaDecideOLibcurl) {
    const TConfiguracaoDeProxy configuracao(TConfiguracaoDeProxy::kDireto, "", "");
    // With only the direct flag set, the result is nullopt rather than an empty string, which
    // leaves the choice to libcurl.
    EXPECT_EQ(EscolhedorDeProxyDoSistema()("https://api.github.com/"), std::nullopt);
}

TEST(ProxyNoWindows, ScriptDeConfiguracaoDecidePorEndereco) {
    const TServidorDeScript servidor(
        "function FindProxyForURL(url, host) {\n"
        "    if (host == \"api.github.com\") return \"PROXY proxy.pac:8080\";\n"
        "    return \"DIRECT\";\n"
        "}\n");
    // The script's answer counts over the manual list, even when it says to go direct.
    const TConfiguracaoDeProxy configuracao(TConfiguracaoDeProxy::kScript |
                                                TConfiguracaoDeProxy::kManual |
                                                TConfiguracaoDeProxy::kDireto,
                                            "proxy.empresa:3128", "", servidor.Url());
    const TEscolherProxy escolher = EscolhedorDeProxyDoSistema();
    // The script names a proxy for api.github.com and DIRECT for any other host, and DIRECT here
    // still overrides the manual proxy.
    EXPECT_EQ(escolher("https://api.github.com/repos/x"), "proxy.pac:8080");
    EXPECT_EQ(escolher("https://objects.githubusercontent.com/x"), "");
}

TEST(ProxyNoWindows, ScriptQueNinguemServeCaiNaListaManual) {
    const TConfiguracaoDeProxy configuracao(
        TConfiguracaoDeProxy::kScript | TConfiguracaoDeProxy::kManual |
            TConfiguracaoDeProxy::kDireto,
        "proxy.empresa:3128", "", "http://127.0.0.1:1/proxy.pac");
    // Nothing listens on port 1, so the script cannot be fetched and the manual list answers
    // instead.
    EXPECT_EQ(EscolhedorDeProxyDoSistema()("https://api.github.com/"), "proxy.empresa:3128");
}

}  // namespace
