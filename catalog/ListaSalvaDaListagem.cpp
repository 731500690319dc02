#include "catalog/ListaSalvaDaListagem.h"

#include "catalog/HoraLocal.h"
#include "net/TFalhaDeRede.h"
#include "net/TextosDoNucleo.h"

#include <ctime>
#include <stdexcept>
#include <utility>

TCopiaDaListagem::TCopiaDaListagem(const TPedidoDaListagem& pedido, TLeitorDePagina& leitor,
                                   TListagemEventos& eventos)
    : FListaSalva(pedido.ListaSalva.get()), FLeitor(leitor), FEventos(eventos) {
    if (!FListaSalva) {
        return;
    }
    try {
        FCopia = FListaSalva->NovaCopia();
    } catch (const std::exception& falha) {
        Abandonar(falha);
        return;
    }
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

void TCopiaDaListagem::Falhou(const std::string& texto) {
    FEventos.Falhou(texto);
}

// A list cut short is no list to fall back on.
void TCopiaDaListagem::ErroDePagina(const std::string& mensagem, bool limiteAtingido) {
    FCopia.reset();
    FEventos.ErroDePagina(mensagem, limiteAtingido);
}

void TCopiaDaListagem::NovaVersao(const TBuildDoGerenciador& build) {
    FEventos.NovaVersao(build);
}

void TCopiaDaListagem::CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) {
    FEventos.CatalogoPronto(std::move(catalogo));
}

void TCopiaDaListagem::ListaSalvaUsada(const std::string& aviso) {
    FEventos.ListaSalvaUsada(aviso);
}

void TCopiaDaListagem::LidasAntesDaFalha(std::unique_ptr<TCatalogo> parcial) {
    FEventos.LidasAntesDaFalha(std::move(parcial));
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
    FCopia.reset();
}

void TCopiaDaListagem::Abandonar(const std::exception& falha) {
    FCopia.reset();
    FListaSalva->Registrar(FalhaDe(falha));
}

bool ServicoInalcancavel(const std::exception& falha, const TCatalogo& catalogo) {
    return catalogo.Vazio() && dynamic_cast<const TFalhaDeRede*>(&falha) != nullptr;
}

namespace {

std::string HoraDaLista(std::chrono::system_clock::time_point hora) {
    const std::tm local = HoraLocal(hora);
    char texto[32];
    std::strftime(texto, sizeof texto, kFormatoDaHoraEData, &local);
    return texto;
}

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

bool ListarDaListaSalva(const TPedidoDaListagem& pedido, TListagemEventos& eventos) {
    if (!pedido.ListaSalva) {
        return false;
    }
    auto catalogo = std::make_unique<TCatalogo>();
    TLeitorDePagina leitor(pedido.VersaoAtual, pedido.EhExecutavel);
    std::chrono::system_clock::time_point hora;
    try {
        const auto leitura = pedido.ListaSalva->Abrir();
        if (!leitura) {
            return false;
        }
        hora = leitura->Hora();
        while (auto corpo = leitura->ProximaPagina()) {
            if (!leitor.LerPagina(std::move(*corpo), *catalogo)) {
                break;
            }
        }
    } catch (const std::exception& falha) {
        pedido.ListaSalva->Registrar(FalhaDe(falha));
        return false;
    }
    catalogo->Ordenar();
    eventos.ListaSalvaUsada(TextoDaListaSalva(HoraDaLista(hora)));
    if (const auto& build = leitor.BuildNova(); build && PodeOferecer(*pedido.ListaSalva, *build)) {
        eventos.NovaVersao(*build);
    }
    eventos.CatalogoPronto(std::move(catalogo));
    return true;
}
