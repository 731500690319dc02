#pragma once

#include "install/TLimiteDaLoja.h"
#include "install/TRedacaoDaFalha.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// The shop cache's pace; tests shorten it.
struct TTemposDaLoja {
    std::chrono::milliseconds Renovacao{10000};   // how often a claim is refreshed
    std::chrono::milliseconds Vencimento{60000};  // a claim not refreshed that long is given up
    std::chrono::milliseconds Consulta{1000};     // how often a waiting computer looks again
    // The longest a computer waits for another's download before it downloads on its own.
    std::chrono::milliseconds EsperaMaxima{std::chrono::minutes(20)};
};

// How BaixarArquivo uses the shop's cache (TCacheDaLoja); an empty Pasta: it does not.
struct TLojaDoDownload {
    std::filesystem::path Pasta;
    std::string Computador;                 // written in its claims, shown to those who wait
    std::filesystem::path PastaDoRegistro;  // the support log, where every trouble goes
    TRedacaoDaFalha Redigir = nullptr;      // words those troubles; none: they are not written
    TTemposDaLoja Tempos{};
    TLimiteDaLoja Limite{};  // applied after each entry written
    // Heard when another computer's download is awaited; empty: not told.
    std::function<void(const std::string& arquivo, const std::string& computador)> AoAguardar{};
};
