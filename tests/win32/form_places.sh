# Sourced by the tests of the Windows window: the colours the game paints, and where Windows
# must report the form's parts at a density, in the client area's pixels. The places are the
# form's twips scaled edge by edge and rounded half away from zero, so that a size may differ
# by a pixel from the scaled size.
#
#   form_places DPI     sets client ("WIDTH HEIGHT"), label_corner, label_design_right,
#                       controls ("TEXT LEFT TOP WIDTH HEIGHT" each), and for each lamp its
#                       place and its circle's bounding box in it (signal_*, response_*)
#   middle PLACE        the middle of a place given as "LEFT TOP WIDTH HEIGHT"

readonly BACKGROUND=192,255,192 LABEL_BACKGROUND=0,255,0 LABEL_TEXT=255,0,0
readonly SIGNAL_OPENING=0,255,255 RESPONSE_OPENING=192,0,192
readonly SIGNAL_ON=255,0,0 RESPONSE_MEASURED=192,0,0
readonly SIGNAL_RESET=0,215,255 RESPONSE_RESET=255,0,255

form_places() {
    case $1 in
    96)
        client="613 352"
        label_corner="96 24" label_design_right=524
        controls=(
            "Старт 80 304 73 49"    # one pixel past the client's bottom edge, as all four
            "Стоп 176 304 81 49"
            "Выход 512 312 105 41"  # four pixels past its right edge: the window clips it
            "Сброс 288 304 105 49"
        )
        signal_place="360 144 193 145" signal_circle=145x145+24+0
        response_place="32 144 201 145" response_circle=145x145+28+0
        ;;
    144)
        client="920 528"  # 9195 twips make 919.5 pixels, rounded up
        label_corner="144 36" label_design_right=786
        controls=(
            "Старт 120 456 110 74"  # 109.5 and 73.5 pixels as scaled sizes, 110 and 74 as edges
            "Стоп 264 456 122 74"
            "Выход 768 468 158 62"
            "Сброс 432 456 158 74"
        )
        signal_place="540 216 290 218" signal_circle=218x218+36+0
        response_place="48 216 302 218" response_circle=218x218+42+0
        ;;
    *) fail "no places known for $1 dpi" ;;
    esac
}

middle() { local place=($1); echo "$((place[0] + place[2] / 2)) $((place[1] + place[3] / 2))"; }
