#pragma once

#include "net/THttpConfig.h"

#include <cstddef>
#include <string>

// Everything that tells why a transfer ended without a response.
struct TFimDaTransferencia {
    int Resultado = 0;  // CURLcode
    bool Cancelado = false;
    bool PassouDoLimite = false;
    std::size_t Limite = 0;
    bool PrazoEsgotado = false;
    bool LentoDemais = false;
    bool TempoEsgotado = false;
    bool Https = false;
    bool NosCabecalhos = false;  // the final response's headers had not all come
    int ErroAoGravar = 0;        // errno of the failed write
    long ErroDoSistema = 0;
    long RespostaDoProxy = 0;
    std::string Detalhe;  // curl's message
};

// Throws the failure the user reads: TCorpoGrandeDemais past the limit, TFalhaDeRede where the
// network failed, TErroDoNucleo otherwise.
[[noreturn]] void FalharTransferencia(const TFimDaTransferencia& fim, const THttpConfig& config);
