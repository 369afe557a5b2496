#!/usr/bin/env bash
# Writes a hot-plug soak as a scenario for one program: CYCLES times its device
# is pulled out after a random number of its calls in the middle of a moment of
# the program's work (the configurator's Apply of a changed profile; the
# panel's equalizer drag, surround motion or lighting choice), then plugged in
# again. After each arrival the device must hold what the program shows
# ("held same=1"); every line waits in real time at most as long as `await`
# says, so a program that stops answering fails its run. The process's
# figures are dumped after the first cycle, every tenth and at the end.
# Usage: HotPlugSoakScenario.sh configurator|panel CYCLES [SEED]
set -euo pipefail
program=$1 cycles=$2
RANDOM=${3:-49}
pick() { echo $((RANDOM % $1)); }

figures() {  # CYCLE
    if [ "$1" -eq 1 ] || [ $(($1 % 10)) -eq 0 ] || [ "$1" -eq "$cycles" ]; then
        echo "dump process"
    fi
}

configurator() {
    local tabs=(2049 2050 2051) lists=(2092 2091)
    local modes=("Neon" "RGB Breath" "Flow Left" "Red Full" "Cycle Breath" "Light Off")
    local brightness=("0%" "25%" "50%" "75%" "100%")
    echo "# The keyboard's removal noticed whenever the kernel says it."
    echo 'answer-always "Attention!" "The keyboard is disconnection" OK'
    echo "attach"
    echo 'await 30000 "link connected=1"'
    echo "click 2077"
    for ((n = 1; n <= cycles; n++)); do
        local list=$(pick 2)
        echo "# cycle $n"
        echo "click ${tabs[$(pick 3)]}"
        echo "click ${lists[$list]}"
        if [ "$list" -eq 0 ]; then
            echo "popup click \"${modes[$(pick ${#modes[@]})]}\""
        else
            echo "popup click \"${brightness[$(pick ${#brightness[@]})]}\""
        fi
        echo "detach after $(pick 4)"
        echo "click 2047"
        echo "detach"
        echo 'await 30000 "link connected=0"'
        echo "attach"
        echo 'await 30000 "link connected=1"'
        echo "settle 300"
        echo 'expect "held same=1"'
        figures "$n"
    done
}

panel() {
    local bands=(EQ60HzSliderImage EQ300HzSliderImage EQ12000HzSliderImage)
    local choices=(ColorLEDOffCheckImage ColorSingleCheckImage ColorBreatheCheckImage ColorRainbowCheckImage
        ColorPulsatingCheckImage)
    echo "headset plug"
    echo 'await 30000 "device ids=0C76:161F active=1"'
    for ((n = 1; n <= cycles; n++)); do
        echo "# cycle $n"
        case $(pick 3) in
            0)
                echo "click PageEQLabel"
                echo "headset unplug after $(pick 14)"
                echo "drag ${bands[$(pick 3)]} 0,$(($(pick 81) - 40))"
                ;;
            1)
                echo "click PageVirtual7p1Label"
                echo "headset unplug after $(pick 14)"
                if [ "$(pick 2)" -eq 0 ]; then echo "click VirtualEnableImage"; else echo "click VirtualClockwiseImage"; fi
                echo "advance 100"
                ;;
            2)
                echo "click PageLEDLabel"
                echo "headset unplug after $(pick 14)"
                echo "click ${choices[$(pick 5)]}"
                echo "advance 300"
                ;;
        esac
        echo "headset unplug"
        echo 'await 30000 "device ids=0C76:161F active=0"'
        echo "headset plug"
        echo 'await 30000 "device ids=0C76:161F active=1"'
        echo "settle 300"
        echo "advance 400"
        echo 'expect "held same=1"'
        figures "$n"
    done
}

echo "# A hot-plug soak of $cycles cycles, written by HotPlugSoakScenario.sh."
"$program"
echo "quit"
