#pragma once

#include "assinatura/TChavePublica.h"
#include "catalog/TListaSalva.h"
#include "install/TCacheDaLoja.h"
#include "install/TRedacaoDaFalha.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct TConfiguracao;

// The release list saved in the shop's cache, one file per API and repository:
//   <pasta>/listas/<16 hex>              the last whole list: a line "korvane-lista 1", a line
//                                        with the seconds since 1970 when it was received, then
//                                        each page as a line with its size and its bytes
//   <pasta>/listas/.korvane-*.part       a copy on its way in, renamed over the old one
// Read back with the bounds of a listing (kUltimaPagina pages of at most kLimiteDaPagina);
// anything else refuses the whole file.
class TListaSalvaNaLoja : public TListaSalva {
public:
    // chaves: those this build pins, which decide whether a saved list's build is offered;
    // redigir words the troubles written to the support log in pastaDoRegistro.
    TListaSalvaNaLoja(TCacheDaLoja cache, std::string_view apiUrl, std::string_view repositorio,
                      TChavesPublicas chaves, std::filesystem::path pastaDoRegistro,
                      TRedacaoDaFalha redigir);

    std::unique_ptr<TCopiaDaLista> NovaCopia() const override;
    std::unique_ptr<TLeituraDaListaSalva> Abrir() const override;
    // Only with keys pinned, for a build the cache holds with a signature by one of them for
    // its tag and name: then the self-update checks the same signature before anything runs.
    bool PodeOferecer(const TBuildDoGerenciador& build) const override;
    void Registrar(const TFalha& falha) const noexcept override;

    std::filesystem::path Arquivo() const;

private:
    TCacheDaLoja FCache;
    std::string FNome;
    TChavesPublicas FChaves;
    std::filesystem::path FPastaDoRegistro;
    TRedacaoDaFalha FRedigir;
};

// The folder saved lists go in.
std::filesystem::path PastaDasListas(const TCacheDaLoja& cache);

// The saved list at arquivo, opened without following a link; null when nothing is there.
// Throws TErroDoNucleo (ListaSalvaRecusada) when it is not one (then, or as its pages are read).
std::unique_ptr<TLeituraDaListaSalva> AbrirListaSalva(const std::filesystem::path& arquivo);

// The saved list of the shop's cache the settings name, for the listing of apiUrl and the
// configured repository, its troubles worded by redigir; none without a cache.
std::shared_ptr<const TListaSalva> ListaSalvaDaConfiguracao(const TConfiguracao& config,
                                                            std::string_view apiUrl,
                                                            TChavesPublicas chaves,
                                                            TRedacaoDaFalha redigir);
