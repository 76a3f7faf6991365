// What every language build shares: the country codes and the key and
// entry helpers.
#include "catalogue/catalogue.h"

uint32_t tld_code(const char* label_text)
{
    uint32_t code = 0;
    int n = 0;
    while (label_text[n]) n++;
    for (int k = 0; k < n; k++) {
        int c = static_cast<signed char>(label_text[n - 1 - k]);
        code += static_cast<uint32_t>(c - 96) << ((5 * k) % 32);
    }
    return code;
}

int response_index(int status)
{
    static const int codes[response_count] = {
        0,   100, 101, 200, 201, 202, 203, 204, 205, 206, 300, 301, 302, 303,
        304, 305, 307, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
        411, 412, 413, 414, 415, 416, 417, 500, 501, 502, 503, 504, 505};
    // Codes are grouped by hundred; a short scan is cheap enough per record.
    for (int i = 1; i < response_count; i++)
        if (codes[i] == status) return i;
    return 0;
}

// tld_code of each entry's domain, in the order of the country names.
const uint32_t country_codes[country_count] = {
    0,  // entry 0: unresolved or unknown
    3565u,  // com
    5269u,  // edu
    7670u,  // gov
    9684u,  // int
    13612u,  // mil
    14516u,  // net
    15943u,  // org
    51713u,  // arpa
    460431u,  // nato
    36u,  // ad
    37u,  // ae
    38u,  // af
    39u,  // ag
    41u,  // ai
    44u,  // al
    45u,  // am
    46u,  // an
    47u,  // ao
    49u,  // aq
    50u,  // ar
    51u,  // as
    52u,  // at
    53u,  // au
    55u,  // aw
    58u,  // az
    65u,  // ba
    66u,  // bb
    68u,  // bd
    69u,  // be
    70u,  // bf
    71u,  // bg
    72u,  // bh
    73u,  // bi
    74u,  // bj
    77u,  // bm
    78u,  // bn
    79u,  // bo
    82u,  // br
    83u,  // bs
    84u,  // bt
    86u,  // bv
    87u,  // bw
    89u,  // by
    90u,  // bz
    97u,  // ca
    99u,  // cc
    102u,  // cf
    103u,  // cg
    104u,  // ch
    105u,  // ci
    107u,  // ck
    108u,  // cl
    109u,  // cm
    110u,  // cn
    111u,  // co
    114u,  // cr
    115u,  // cs
    117u,  // cu
    118u,  // cv
    120u,  // cx
    121u,  // cy
    122u,  // cz
    133u,  // de
    138u,  // dj
    139u,  // dk
    141u,  // dm
    143u,  // do
    154u,  // dz
    163u,  // ec
    165u,  // ee
    167u,  // eg
    168u,  // eh
    178u,  // er
    179u,  // es
    180u,  // et
    201u,  // fi
    202u,  // fj
    203u,  // fk
    205u,  // fm
    207u,  // fo
    210u,  // fr
    216u,  // fx
    225u,  // ga
    226u,  // gb
    228u,  // gd
    229u,  // ge
    230u,  // gf
    232u,  // gh
    233u,  // gi
    236u,  // gl
    237u,  // gm
    238u,  // gn
    240u,  // gp
    241u,  // gq
    242u,  // gr
    243u,  // gs
    244u,  // gt
    245u,  // gu
    247u,  // gw
    249u,  // gy
    267u,  // hk
    269u,  // hm
    270u,  // hn
    274u,  // hr
    276u,  // ht
    277u,  // hu
    292u,  // id
    293u,  // ie
    300u,  // il
    302u,  // in
    303u,  // io
    305u,  // iq
    306u,  // ir
    307u,  // is
    308u,  // it
    333u,  // jm
    335u,  // jo
    336u,  // jp
    357u,  // ke
    359u,  // kg
    360u,  // kh
    361u,  // ki
    365u,  // km
    366u,  // kn
    368u,  // kp
    370u,  // kr
    375u,  // kw
    377u,  // ky
    378u,  // kz
    385u,  // la
    386u,  // lb
    387u,  // lc
    393u,  // li
    395u,  // lk
    402u,  // lr
    403u,  // ls
    404u,  // lt
    405u,  // lu
    406u,  // lv
    409u,  // ly
    417u,  // ma
    419u,  // mc
    420u,  // md
    423u,  // mg
    424u,  // mh
    427u,  // mk
    428u,  // ml
    429u,  // mm
    430u,  // mn
    431u,  // mo
    432u,  // mp
    433u,  // mq
    434u,  // mr
    435u,  // ms
    436u,  // mt
    437u,  // mu
    438u,  // mv
    439u,  // mw
    440u,  // mx
    441u,  // my
    442u,  // mz
    449u,  // na
    451u,  // nc
    453u,  // ne
    454u,  // nf
    455u,  // ng
    457u,  // ni
    460u,  // nl
    463u,  // no
    464u,  // np
    466u,  // nr
    468u,  // nt
    469u,  // nu
    474u,  // nz
    493u,  // om
    513u,  // pa
    517u,  // pe
    518u,  // pf
    519u,  // pg
    520u,  // ph
    523u,  // pk
    524u,  // pl
    525u,  // pm
    526u,  // pn
    530u,  // pr
    532u,  // pt
    535u,  // pw
    537u,  // py
    545u,  // qa
    581u,  // re
    591u,  // ro
    597u,  // ru
    599u,  // rw
    609u,  // sa
    610u,  // sb
    611u,  // sc
    612u,  // sd
    613u,  // se
    615u,  // sg
    616u,  // sh
    617u,  // si
    618u,  // sj
    619u,  // sk
    620u,  // sl
    621u,  // sm
    622u,  // sn
    623u,  // so
    626u,  // sr
    628u,  // st
    629u,  // su
    630u,  // sv
    633u,  // sy
    634u,  // sz
    643u,  // tc
    644u,  // td
    646u,  // tf
    647u,  // tg
    648u,  // th
    650u,  // tj
    651u,  // tk
    653u,  // tm
    654u,  // tn
    655u,  // to
    656u,  // tp
    658u,  // tr
    660u,  // tt
    662u,  // tv
    663u,  // tw
    666u,  // tz
    673u,  // ua
    679u,  // ug
    683u,  // uk
    685u,  // um
    691u,  // us
    697u,  // uy
    698u,  // uz
    705u,  // va
    707u,  // vc
    709u,  // ve
    711u,  // vg
    713u,  // vi
    718u,  // vn
    725u,  // vu
    742u,  // wf
    755u,  // ws
    805u,  // ye
    820u,  // yt
    821u,  // yu
    833u,  // za
    845u,  // zm
    850u,  // zr
    855u,  // zw
};
