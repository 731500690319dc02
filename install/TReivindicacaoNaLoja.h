#pragma once

#include "install/TCacheDaLoja.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// What a claim file says and when it was last refreshed. Two readings that differ in either
// mean its computer is still at work.
struct TClaimVisto {
    std::string Computador;  // as written there, made printable and short
    std::string Conteudo;
    std::filesystem::file_time_type Hora{};
    bool operator==(const TClaimVisto&) const = default;
};

// A computer's claim on downloading one entry: <hex>.claim in the cache, created exclusively,
// holding the computer's name and a token of this download; its time is refreshed every
// renovacao while the download runs, and it is removed at the end (if it is still ours). A
// claim whose time stops moving has been given up and may be taken over (Assumir).
class TReivindicacaoNaLoja {
public:
    // Null when another claim is there. Throws TErroDoNucleo with the system's failure
    // when the cache cannot be written.
    static std::unique_ptr<TReivindicacaoNaLoja> Tomar(const TCacheDaLoja& cache,
                                                       std::string_view hex,
                                                       std::string_view computador,
                                                       std::chrono::milliseconds renovacao);
    // Removes the claim if it is still as visto found it, then takes it as Tomar does.
    static std::unique_ptr<TReivindicacaoNaLoja> Assumir(const TCacheDaLoja& cache,
                                                         std::string_view hex,
                                                         const TClaimVisto& visto,
                                                         std::string_view computador,
                                                         std::chrono::milliseconds renovacao);
    // The claim on hex now; none when there is none or it cannot be read.
    static std::optional<TClaimVisto> Ler(const TCacheDaLoja& cache, std::string_view hex);

    ~TReivindicacaoNaLoja();
    TReivindicacaoNaLoja(const TReivindicacaoNaLoja&) = delete;
    TReivindicacaoNaLoja& operator=(const TReivindicacaoNaLoja&) = delete;

private:
    TReivindicacaoNaLoja(const TCacheDaLoja& cache, std::string_view hex, std::string conteudo,
                         std::chrono::milliseconds renovacao);

    TCacheDaLoja FCache;
    std::string FHex;
    std::string FConteudo;
    std::jthread FRenovacao;
};
