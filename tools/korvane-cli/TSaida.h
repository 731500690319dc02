#pragma once

#include "tools/korvane-cli/TEscritorJson.h"

#include <cstddef>
#include <string>
#include <string_view>

// The CLI's one door to stdout and stderr: every command prints through here, so the escaping,
// whether stderr is a terminal and where the JSON object goes are decided in one place.

// A message on a line of its own, each of its lines escaped so it cannot drive the terminal.
void EscreverLinha(std::string_view mensagem);  // stdout
void AvisarLinha(std::string_view mensagem);    // stderr

// Text the CLI composed itself, as it stands: the help, the tables (whose fields from outside
// the caller escaped) and the progress bar.
void EscreverTexto(std::string_view texto);  // stdout
void AvisarTexto(std::string_view texto);    // stderr

// A downloaded file's bytes on stdout, for a pipe; false once stdout refuses them.
bool EscreverBytes(const char* dados, std::size_t tamanho);
// Everything written so far pushed out; false if stdout failed on the way.
bool EsvaziarSaida();

// Asked of the system once, for the whole run.
bool AvisosNumTerminal();

// The writer of --json's one object, on stdout.
TEscritorJson JsonNaSaida();

// A table's column, padded by bytes as printf's "%-Ns" and "%Ns" do.
std::string Coluna(std::string_view texto, std::size_t largura);
std::string ColunaADireita(std::string_view texto, std::size_t largura);
