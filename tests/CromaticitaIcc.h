#pragma once

#include <lcms2.h>

#include <vector>

namespace velarco {

struct CromaticitaIcc {
    double x, y;
};

// Red, green, blue and white of a display profile as chromaticities: the colorant tags and the
// white, which a profile holds adapted to D50, taken back through its adaptation matrix. Empty
// when a tag is missing.
inline std::vector<CromaticitaIcc> primariIcc(cmsHPROFILE profilo) {
    const auto* chad =
        static_cast<const cmsCIEXYZ*>(cmsReadTag(profilo, cmsSigChromaticAdaptationTag));
    if (!chad) return {};
    const double m[3][3] = {{chad[0].X, chad[0].Y, chad[0].Z},
                            {chad[1].X, chad[1].Y, chad[1].Z},
                            {chad[2].X, chad[2].Y, chad[2].Z}};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double inversa[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inversa[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    }
    std::vector<CromaticitaIcc> uscita;
    for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag,
                                cmsSigMediaWhitePointTag}) {
        const auto* v = static_cast<const cmsCIEXYZ*>(cmsReadTag(profilo, tag));
        if (!v) return {};
        double xyz[3];
        for (int r = 0; r < 3; ++r)
            xyz[r] = inversa[r][0] * v->X + inversa[r][1] * v->Y + inversa[r][2] * v->Z;
        const double somma = xyz[0] + xyz[1] + xyz[2];
        uscita.push_back({xyz[0] / somma, xyz[1] / somma});
    }
    return uscita;
}

}  // namespace velarco
