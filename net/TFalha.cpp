/*
 * Builds TFalha values and reads their details. The Falha and FalhaDaCausa makers fill the fields,
 * and FalhaDoSistema nests the system's text under a cause. FalhaDe turns any exception back into
 * the failure it carries, so front ends word a single type.
 */
#include "net/TFalha.h"

#include "net/TCausaDaFalha.h"
#include "net/TErroDoNucleo.h"

#include <utility>

const std::string& TFalha::Texto(std::size_t i) const {
    // The empty string is static, so the returned reference outlives the call when the detail is
    // missing or is a number.
    static const std::string kVazio;
    const auto* texto = i < Detalhes.size() ? std::get_if<std::string>(&Detalhes[i]) : nullptr;
    return texto != nullptr ? *texto : kVazio;
}

std::int64_t TFalha::Numero(std::size_t i) const {
    // An index past the end and a text detail both give 0, as Texto gives empty.
    const auto* numero = i < Detalhes.size() ? std::get_if<std::int64_t>(&Detalhes[i]) : nullptr;
    return numero != nullptr ? *numero : 0;
}

TFalha Falha(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes) {
    return {.Codigo = codigo, .Detalhes = std::move(detalhes)};
}

TFalha Falha(TCodigoDaFalha codigo, std::vector<TFalha::TDetalhe> detalhes, TFalha dentro) {
    return {.Codigo = codigo,
            .Detalhes = std::move(detalhes),
            .Dentro = std::make_shared<const TFalha>(std::move(dentro))};
}

TFalha FalhaDaCausa(TCausaDaFalha causa, std::string detalhe) {
    TFalha falha{.Codigo = TCodigoDaFalha::Causa, .Causa = causa};
    // An empty detail adds nothing, so Detalhes stays empty rather than holding an empty string.
    if (!detalhe.empty()) {
        falha.Detalhes.emplace_back(std::move(detalhe));
    }
    return falha;
}

TFalha FalhaDaCausa(TCausaDaFalha causa, TFalha detalhe) {
    return {.Codigo = TCodigoDaFalha::Causa,
            .Dentro = std::make_shared<const TFalha>(std::move(detalhe)),
            .Causa = causa};
}

TFalha FalhaDoSistema(const std::error_code& erro) {
    // The cause sits on top for the user. Inside it, the system's message is text detail 0 and its
    // value is number detail 1.
    return FalhaDaCausa(CausaDoSistema(erro),
                        Falha(TCodigoDaFalha::ErroDoSistema,
                              {erro.message(), static_cast<std::int64_t>(erro.value())}));
}

TFalha FalhaDe(const std::exception& erro) {
    if (const auto* doNucleo = dynamic_cast<const TErroDoNucleo*>(&erro)) {
        return doNucleo->Falha();
    }
    return Falha(TCodigoDaFalha::Detalhe, {std::string(erro.what())});
}

TFalha FalhaDe(const std::exception_ptr& erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& excecao) {
        return FalhaDe(excecao);
    } catch (...) {
        // A thrown value that is not a std::exception has no text to keep.
        return Falha(TCodigoDaFalha::ErroDesconhecido);
    }
}
