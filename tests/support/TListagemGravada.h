/*
 * Records how a listing ended. Each call to Terminou appends its report lines to Relatos and keeps
 * the catalog it carried, so a test can check both the wording a user would see and the releases
 * that were read.
 */
#pragma once

#include "catalog/TListagemEventos.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A listing's end, its parts in the order the window shows them, worded as it words them.
class TListagemGravada : public TListagemEventos {
public:
    // Lines are appended as page error, then save location, then new build, each only when
    // present, and last an always-present "pronto" or "falha:" line. Fins lets a test notice a
    // second end.
    void Terminou(TResultadoDaListagem&& resultado) override {
        ++Fins;
        if (resultado.ErroDePagina) {
            Relatos.push_back("pagina: " + TextoDaFalha(resultado.ErroDePagina->Falha));
            LimiteAtingido = resultado.ErroDePagina->LimiteAtingido;
        }
        if (resultado.ListaSalvaEm) {
            Relatos.push_back("salva: " + TextoDaListaSalvaEm(*resultado.ListaSalvaEm));
        }
        if (resultado.BuildNova) {
            Relatos.push_back("nova: " + resultado.BuildNova->Url);
        }
        Relatos.push_back(resultado.Falha ? std::string("falha: ") + kPrefixoDaListagem +
                                                TextoDaFalha(*resultado.Falha)
                                          : "pronto");
        Catalogo = std::move(resultado.Catalogo);
    }

    // Needs Terminou to have stored a non-null catalog first.
    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const auto& release : *Catalogo) {
            tags.push_back(release->Tag);
        }
        return tags;
    }

    std::vector<std::string> Relatos;
    bool LimiteAtingido = false;
    int Fins = 0;
    std::unique_ptr<TCatalogo> Catalogo;  // after a failure, the releases read before it
};
