/*
 * Ties listings to a saved copy of the release list. TCopiaDaListagem writes each page the reader
 * receives into a new copy, and ListarDaListaSalva replays a saved copy through the same kind of
 * page reader. An exception from the saved list is handed to its Registrar instead of being
 * propagated, and a copy that fails while being written is dropped.
 */
#include "catalog/ListaSalvaDaListagem.h"

#include "net/TFalhaDeRede.h"

#include <stdexcept>
#include <utility>

TCopiaDaListagem::TCopiaDaListagem(const TPedidoDaListagem& pedido, TLeitorDePagina& leitor)
    : FListaSalva(pedido.ListaSalva.get()), FLeitor(leitor) {
    if (!FListaSalva) {
        return;
    }
    try {
        FCopia = FListaSalva->NovaCopia();
    } catch (const std::exception& falha) {
        Abandonar(falha);
        return;
    }
    // The listener stays registered with the reader, so the reader must outlive this object; the
    // destructor clears it so that no page reaches a destroyed object.
    FLeitor.OuvirPaginas([this](std::string_view corpo) {
        if (!FCopia) {
            return;
        }
        try {
            FCopia->AcrescentarPagina(corpo);
        } catch (const std::exception& falha) {
            Abandonar(falha);
        }
    });
}

TCopiaDaListagem::~TCopiaDaListagem() {
    FLeitor.OuvirPaginas({});
}

void TCopiaDaListagem::Concluir() {
    if (!FCopia) {
        return;
    }
    try {
        FCopia->Concluir();
    } catch (const std::exception& falha) {
        Abandonar(falha);
    }
    // The copy is reset even after Concluir throws, so a later call does nothing.
    FCopia.reset();
}

void TCopiaDaListagem::Abandonar(const std::exception& falha) {
    FCopia.reset();
    FListaSalva->Registrar(FalhaDe(falha));
}

bool ServicoInalcancavel(const std::exception& falha, const TCatalogo& catalogo) {
    // An empty catalogue stands for no page read yet, so the failure came before the first page
    // was in.
    return catalogo.Vazio() && dynamic_cast<const TFalhaDeRede*>(&falha) != nullptr;
}

namespace {

// Whoever cannot tell does not offer.
bool PodeOferecer(const TListaSalva& lista, const TBuildDoGerenciador& build) {
    try {
        return lista.PodeOferecer(build);
    } catch (const std::exception& falha) {
        lista.Registrar(FalhaDe(falha));
        return false;
    }
}

}  // namespace

std::optional<TResultadoDaListagem> ListarDaListaSalva(const TPedidoDaListagem& pedido) {
    if (!pedido.ListaSalva) {
        return std::nullopt;
    }
    TResultadoDaListagem resultado;
    TLeitorDePagina leitor(pedido.VersaoAtual, pedido.EhExecutavel);
    try {
        const auto leitura = pedido.ListaSalva->Abrir();
        if (!leitura) {
            return std::nullopt;
        }
        resultado.ListaSalvaEm = leitura->Hora();
        // Reading stops at the first page the reader declines, and the pages read before it are
        // kept.
        while (auto corpo = leitura->ProximaPagina()) {
            if (!leitor.LerPagina(std::move(*corpo), *resultado.Catalogo)) {
                break;
            }
        }
    } catch (const std::exception& falha) {
        pedido.ListaSalva->Registrar(FalhaDe(falha));
        return std::nullopt;
    }
    resultado.Catalogo->Ordenar();
    if (const auto& build = leitor.BuildNova(); build && PodeOferecer(*pedido.ListaSalva, *build)) {
        resultado.BuildNova = build;
    }
    return resultado;
}
