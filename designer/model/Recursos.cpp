/*
 * Defines the designer's texts as constant strings. Each number format holds one %n and repeats a
 * caption defined further down, with " = %n" added after the symbol in parentheses. The captions
 * carry the same symbols as the design record's fields, such as D1, r2, Tx or L1. The areas carry
 * their unit, mm², in place of a symbol.
 */
#include "Recursos.h"

// Same caption as sDistanciaFocalSistema, with the number after " = ".
const char* const sFmtDistanciaFocalSistema = "Distância focal do sistema (F) = %n";
const char* const sFmtRelacaoFocalSistema = "Relação focal do sistema (F/D1) = %n";
// The only format with characters after %n.
const char* const sFmtTaxaObstrucao = "Taxa de obstrução do secundário (Tx) = %n%%";
const char* const sFmtComprimentoDefletor = "Comprimento do defletor a partir da superfície do primário (L) = %n";
const char* const sFmtComprimentoMinimoDefletor =
    "Comprimento mínimo do defletor que bloqueia a luz direta do tubo do telescópio (L1) = %n";
const char* const sFmtComprimentoMaximoDefletor =
    "Comprimento máximo do defletor que não irá bloquear o secundário do primário (L2) = %n";
const char* const sFmtDistanciaGlares = "Distância entre glares (DG) = %n";

// Captions of the value list, in the order the header declares them.
const char* const sDiametroPrimario = "Diâmetro do primário (D1)";
const char* const sDiametroSecundario = "Diâmetro do secundário (D2)";
const char* const sAreaPrimario = "Área do primário (mm²)";
const char* const sAreaSecundario = "Área do secundário (mm²)";
const char* const sRaioPrimario = "Raio do primário (r1)";
const char* const sRaioSecundario = "Raio do secundário (r2)";
const char* const sDistanciaFocalPrimario = "Distância focal do primário (f)";
const char* const sRelacaoFocalPrimario = "Relação focal do primário (f/D1)";
const char* const sCoeficienteAmpliacao = "Coeficiente de ampliação";
const char* const sDiametroCampo = "Diâmetro do campo (i)";
const char* const sDistanciaFocalSistema = "Distância focal do sistema (F)";
const char* const sRelacaoFocalSistema = "Relação focal do sistema (F/D1)";
const char* const sDistanciaPrimarioSecundario = "Distância entre primário e secundário (d)";
const char* const sDistanciaPrimarioFocoSistema = "Distância entre o primário e o foco do sistema (e)";
const char* const sDistanciaSecundarioFocoPrimario = "Distância entre o secundário e o foco do primário (p)";
const char* const sDistanciaSecundarioFocoSistema = "Distância entre o secundário e o foco do sistema (p')";
const char* const sTaxaObstrucao = "Taxa de obstrução do secundário (Tx)";
const char* const sFlechaPrimario = "Flecha do espelho primário (Sag1)";
const char* const sFlechaSecundario = "Flecha do espelho secundário (Sag2)";

// Row captions for b1 and b2; the three forms' values are shown under them.
const char* const sDeformacaoPrimario = "Deformação do Primário (b1)";
const char* const sDeformacaoSecundario = "Deformação do Secundário (b2)";

// These four match the number formats for L, L1, L2 and DG word for word, up to the symbol.
const char* const sComprimentoDefletor = "Comprimento do defletor a partir da superfície do primário (L)";
const char* const sComprimentoMinimoDefletor =
    "Comprimento mínimo do defletor que bloqueia a luz direta do tubo do telescópio (L1)";
const char* const sComprimentoMaximoDefletor =
    "Comprimento máximo do defletor que não irá bloquear o secundário do primário (L2)";
const char* const sDistanciaGlares = "Distância entre glares (DG)";

// Window titles of the two previews and of the about box.
const char* const sTituloPreviewProjeto = "Preview - Projeto Básico";
const char* const sTituloPreviewDefletor = "Preview - Defletor";
const char* const sTituloSobre = "Sobre...";

// Texts of the about box.
const char* const sTituloPrograma = "Projeto Vorlane";
const char* const sVersao = "Versao 1.0";
const char* const sAno = "2007";
