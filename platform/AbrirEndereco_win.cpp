/*
 * Converts the UTF-8 address to UTF-16 and hands it to the shell's open verb.
 */
#include "platform/AbrirEndereco.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

void AbrirEndereco(const std::string& url) {
    const int tamanho =
        MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), nullptr, 0);
    // An empty or unconvertible url gives size 0, and nothing is opened.
    if (tamanho <= 0) {
        return;
    }
    std::wstring largo(static_cast<std::size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), largo.data(),
                        tamanho);
    ShellExecuteW(nullptr, L"open", largo.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
