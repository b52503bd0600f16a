#pragma once
// The designer's descriptive texts as the user reads them, written out once
// here as literals: the text table's test holds every constant against them,
// and the windows' and reports' tests read their rows against them, so a
// misspelt text fails both.

namespace TextosDesigner {

// The value list's captions, in its order.
inline const char* const Valores[] = {
    "Diâmetro do primário (D1)",
    "Diâmetro do secundário (D2)",
    "Área do primário (mm²)",
    "Área do secundário (mm²)",
    "Raio do primário (r1)",
    "Raio do secundário (r2)",
    "Distância focal do primário (f)",
    "Relação focal do primário (f/D1)",
    "Coeficiente de ampliação",
    "Diâmetro do campo (i)",
    "Distância focal do sistema (F)",
    "Relação focal do sistema (F/D1)",
    "Distância entre primário e secundário (d)",
    "Distância entre o primário e o foco do sistema (e)",
    "Distância entre o secundário e o foco do primário (p)",
    "Distância entre o secundário e o foco do sistema (p')",
    "Taxa de obstrução do secundário (Tx)",
    "Flecha do espelho primário (Sag1)",
    "Flecha do espelho secundário (Sag2)",
};

// The conic constants' rows: b1, b2.
inline const char* const Conicas[] = {
    "Deformação do Primário (b1)",
    "Deformação do Secundário (b2)",
};

// The baffle window's criteria: L, L1, L2, DG.
inline const char* const Criterios[] = {
    "Comprimento do defletor a partir da superfície do primário (L)",
    "Comprimento mínimo do defletor que bloqueia a luz direta do tubo do "
    "telescópio (L1)",
    "Comprimento máximo do defletor que não irá bloquear o secundário do "
    "primário (L2)",
    "Distância entre glares (DG)",
};

// The number formats: F, F/D1 and Tx over the diagram and in the main report;
// L, L1, L2 and DG in the baffle report.
inline const char* const Formatos[] = {
    "Distância focal do sistema (F) = %n",
    "Relação focal do sistema (F/D1) = %n",
    "Taxa de obstrução do secundário (Tx) = %n%%",
    "Comprimento do defletor a partir da superfície do primário (L) = %n",
    "Comprimento mínimo do defletor que bloqueia a luz direta do tubo do "
    "telescópio (L1) = %n",
    "Comprimento máximo do defletor que não irá bloquear o secundário do "
    "primário (L2) = %n",
    "Distância entre glares (DG) = %n",
};

// Preview of the main report, preview of the baffle report, the about box.
inline const char* const Titulos[] = {
    "Preview - Projeto Básico",
    "Preview - Defletor",
    "Sobre...",
};

// The about box: product, version, year.
inline const char* const Sobre[] = {
    "Projeto Vorlane",
    "Versao 1.0",
    "2007",
};

} // namespace TextosDesigner
