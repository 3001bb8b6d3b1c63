#!/usr/bin/env bash
# Synthesises every sound clip of the game with sox, into assets/Resources/Audio/ (or the folder given).
# Effects are short mono 16-bit WAV at 22.05 kHz; the background music is a 16 s OGG loop.
# sox runs in repeatable mode (-R), so the noise-based sounds come out the same on every run.
# Pitches are written as sox's "%n": n semitones from A4 (440 Hz), so %3 is C5 and %-9 is C4.
#   usage: tools/sounds/make-sounds.sh [output-folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${1:-assets/Resources/Audio}
RATE=22050
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT/SoundEffect" "$OUT/PCM" "$OUT/Stream" "$OUT/Music"

SOX=(sox -R -q)
# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: renders sox's "synth SECONDS ARGS", mono at RATE.
tone() {
    local file=$1 seconds=$2
    shift 2
    "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$file" synth "$seconds" "$@"
}
# silence FILE SECONDS
silence() { "${SOX[@]}" -n -r "$RATE" -c 1 -b 16 "$1" trim 0 "$2"; }
# mix OUT IN...: the inputs played together.
mix() {
    local out=$1
    shift
    "${SOX[@]}" -m "$@" "$out"
}
# join OUT IN...: the inputs one after the other.
join() {
    local out=$1
    shift
    "${SOX[@]}" "$@" "$out"
}
# finish IN NAME: peak at -3 dB so every clip sits at the same level, saved as NAME.wav under OUT.
finish() { "${SOX[@]}" "$1" -b 16 "$OUT/$2.wav" norm -3; }
# blip FILE SECONDS WAVE PITCH GAIN: one short note with soft edges.
blip() { tone "$1" "$2" "$3" "$4" fade q 0.004 "$2" "$(awk "BEGIN { print $2 * 0.4 }")" gain "$5"; }

# ---------------------------------------------------------------- UI
# A soft, short tick.
tone "$WORK/click.wav" 0.05 sine 1800 fade q 0.002 0.05 0.045
finish "$WORK/click.wav" SoundEffect/Click

# ---------------------------------------------------------------- bottle
# The kick: a low thump under a rising whoosh.
tone "$WORK/thump.wav" 0.12 sine 140-60 fade q 0.002 0.12 0.1
tone "$WORK/whoosh.wav" 0.3 pinknoise gain -8 highpass 800 lowpass 4000 fade q 0.05 0.3 0.2 gain -6
mix "$WORK/kick.wav" "$WORK/thump.wav" "$WORK/whoosh.wav"
finish "$WORK/kick.wav" PCM/bottle_jump

# A soft knock for props that sound when the bottle lands.
tone "$WORK/land.wav" 0.15 sine 220-110 fade q 0.001 0.15 0.13
tone "$WORK/landnoise.wav" 0.06 brownnoise gain -8 lowpass 900 fade q 0.001 0.06 0.05
mix "$WORK/landmix.wav" "$WORK/land.wav" "$WORK/landnoise.wav"
finish "$WORK/landmix.wav" SoundEffect/bottle_land

# Steam (the triple-jump marker): a hiss that swells and fades.
tone "$WORK/steam.wav" 0.8 whitenoise gain -8 highpass 2500 fade q 0.1 0.8 0.5
finish "$WORK/steam.wav" SoundEffect/steam

# ---------------------------------------------------------------- finish
# A bright rising arpeggio C5 E5 G5, then C6 held over a soft fifth.
blip "$WORK/d0.wav" 0.11 square %3 -8
blip "$WORK/d1.wav" 0.11 square %7 -8
blip "$WORK/d2.wav" 0.11 square %10 -8
tone "$WORK/d3a.wav" 0.8 square %15 fade q 0.005 0.8 0.6 gain -8
tone "$WORK/d3b.wav" 0.8 triangle %10 fade q 0.005 0.8 0.6 gain -8
mix "$WORK/d3.wav" "$WORK/d3a.wav" "$WORK/d3b.wav"
join "$WORK/done.wav" "$WORK/d0.wav" "$WORK/d1.wav" "$WORK/d2.wav" "$WORK/d3.wav"
finish "$WORK/done.wav" SoundEffect/level_done

# ---------------------------------------------------------------- landing, crash and win
# Feel
# A landing after a double flip: the landing knock under two bright bell notes, E6 then B6.
blip "$WORK/ding0.wav" 0.08 sine %19 -4
tone "$WORK/ding1.wav" 0.22 sine %26 fade q 0.003 0.22 0.18 gain -4
join "$WORK/ding.wav" "$WORK/ding0.wav" "$WORK/ding1.wav"
mix "$WORK/double.wav" "$WORK/landmix.wav" "$WORK/ding.wav"
finish "$WORK/double.wav" SoundEffect/land_double

# The crash on the floor: a deep falling thud, a rumble of noise and a faint glassy clink.
tone "$WORK/thud.wav" 0.32 sine 110-38 fade q 0.002 0.32 0.26
tone "$WORK/rumble.wav" 0.25 brownnoise gain -4 lowpass 380 fade q 0.002 0.25 0.2
tone "$WORK/clink.wav" 0.06 sine 2600 fade q 0.001 0.06 0.05 gain -16
mix "$WORK/crash.wav" "$WORK/thud.wav" "$WORK/rumble.wav" "$WORK/clink.wav"
finish "$WORK/crash.wav" SoundEffect/bottle_crash

# The confetti's pop: a short burst of bright noise and a quick upward chirp.
tone "$WORK/pop.wav" 0.07 whitenoise gain -4 bandpass 1800 1200 fade q 0.001 0.07 0.06
tone "$WORK/chirp.wav" 0.12 sine 600-1800 fade q 0.002 0.12 0.08 gain -8
mix "$WORK/popmix.wav" "$WORK/pop.wav" "$WORK/chirp.wav"
finish "$WORK/popmix.wav" SoundEffect/confetti_pop

# ---------------------------------------------------------------- room props
# Light switch: a click and a faint rising hum.
tone "$WORK/sw.wav" 0.02 whitenoise gain -8 bandpass 3000 1000 fade q 0.001 0.02 0.015
tone "$WORK/hum.wav" 0.18 sine 100-120 sine 200-240 fade q 0.02 0.18 0.1 gain -10
join "$WORK/light.wav" "$WORK/sw.wav" "$WORK/hum.wav"
finish "$WORK/light.wav" SoundEffect/light_on

# Microwave: three friendly beeps.
blip "$WORK/mb.wav" 0.12 sine 1000 -3
silence "$WORK/mgap.wav" 0.08
join "$WORK/micro.wav" "$WORK/mb.wav" "$WORK/mgap.wav" "$WORK/mb.wav" "$WORK/mgap.wav" "$WORK/mb.wav"
finish "$WORK/micro.wav" SoundEffect/microwave

# Loudspeakers: three short cheerful phrases in different keys.
phrase() {
    local name=$1
    shift
    local parts=() i=0
    for pitch in "$@"; do
        blip "$WORK/$name-$i.wav" 0.14 square "$pitch" -12
        parts+=("$WORK/$name-$i.wav")
        i=$((i + 1))
    done
    join "$WORK/$name.wav" "${parts[@]}"
    "${SOX[@]}" "$WORK/$name.wav" "$WORK/$name-echo.wav" echo 0.8 0.7 90 0.3
    finish "$WORK/$name-echo.wav" "SoundEffect/$name"
}
phrase loudspeakers-1 %3 %7 %10 %7 %15 %10
phrase loudspeakers-2 %5 %9 %12 %17 %12 %9
phrase loudspeakers-3 %-2 %2 %5 %10 %9 %5

# Birdhouse: two quick chirps.
tone "$WORK/chirp.wav" 0.09 sine 2600-4200 fade q 0.005 0.09 0.04
tone "$WORK/chirp2.wav" 0.11 sine 3000-3800 tremolo 35 60 fade q 0.005 0.11 0.05
silence "$WORK/cgap.wav" 0.06
join "$WORK/bird.wav" "$WORK/chirp.wav" "$WORK/cgap.wav" "$WORK/chirp.wav" "$WORK/cgap.wav" "$WORK/chirp2.wav"
finish "$WORK/bird.wav" SoundEffect/birdhouse_bird

# Mailbox: a small metallic clang (inharmonic partials that ring down).
tone "$WORK/mail.wav" 0.6 sine 520 sine 1370 sine 2210 fade q 0.001 0.6 0.58
finish "$WORK/mail.wav" SoundEffect/mailbox

# Garbage can: a lower, duller clang with a rattle.
tone "$WORK/canring.wav" 0.7 sine 180 sine 410 sine 790 fade q 0.001 0.7 0.68
tone "$WORK/canrattle.wav" 0.25 brownnoise gain -8 bandpass 700 400 tremolo 22 80 fade q 0.001 0.25 0.2
mix "$WORK/can.wav" "$WORK/canring.wav" "$WORK/canrattle.wav"
finish "$WORK/can.wav" SoundEffect/garbage_can

# Wood falling: a tumble of wooden knocks, each a little lower and softer.
knocks=()
for step in 0 1 2 3 4; do
    pitch=$((420 - step * 45))
    tone "$WORK/knock$step.wav" 0.09 sine "$pitch" sine "$((pitch * 27 / 10))" fade q 0.001 0.09 0.085 gain "-$((step * 2))"
    silence "$WORK/kgap$step.wav" "0.0$((3 + step * 2))"
    knocks+=("$WORK/knock$step.wav" "$WORK/kgap$step.wav")
done
join "$WORK/wood.wav" "${knocks[@]}"
finish "$WORK/wood.wav" SoundEffect/wood_falling

# ---------------------------------------------------------------- vehicles and forces
# Skateboard: a rolling rumble with the bumps of the wheels.
tone "$WORK/skate.wav" 1.5 brownnoise gain -8 lowpass 400 tremolo 9 40 fade q 0.1 1.5 0.3
finish "$WORK/skate.wav" SoundEffect/skateboard_rolling

# Police car: a two-tone siren.
tone "$WORK/sirenhi.wav" 0.45 triangle 960 fade q 0.02 0.45 0.02
tone "$WORK/sirenlo.wav" 0.45 triangle 720 fade q 0.02 0.45 0.02
join "$WORK/siren.wav" "$WORK/sirenhi.wav" "$WORK/sirenlo.wav" "$WORK/sirenhi.wav" "$WORK/sirenlo.wav"
finish "$WORK/siren.wav" SoundEffect/police_car

# Monster truck: a deep engine revving up.
tone "$WORK/truck.wav" 1.5 sawtooth 45-85 gain -6 lowpass 600 tremolo 18 50 fade q 0.05 1.5 0.3
finish "$WORK/truck.wav" SoundEffect/monster_truck

# Ventilator: a steady fan, loopable (no fades, whole tremolo cycles).
tone "$WORK/fan.wav" 2 pinknoise gain -8 lowpass 1200 tremolo 6 20
tone "$WORK/fanhum.wav" 2 sine 100 gain -18
mix "$WORK/fanmix.wav" "$WORK/fan.wav" "$WORK/fanhum.wav"
finish "$WORK/fanmix.wav" SoundEffect/ventilator

# Hydrant (water cooler): a spray of water.
tone "$WORK/water.wav" 1.5 whitenoise gain -8 bandpass 1800 1500 tremolo 13 30 fade q 0.05 1.5 0.6
finish "$WORK/water.wav" SoundEffect/hydrant

# Mushroom: a springy boing.
tone "$WORK/boing.wav" 0.4 sine 180-620 tremolo 16 30 fade q 0.005 0.4 0.25
finish "$WORK/boing.wav" SoundEffect/mushrooms

# Grill: a burst of flame.
tone "$WORK/flame.wav" 1.0 brownnoise gain -8 lowpass 1500 tremolo 11 25 fade q 0.15 1.0 0.5
tone "$WORK/flamehiss.wav" 1.0 whitenoise gain -8 highpass 3000 fade q 0.2 1.0 0.6 gain -14
mix "$WORK/grill.wav" "$WORK/flame.wav" "$WORK/flamehiss.wav"
finish "$WORK/grill.wav" SoundEffect/grill_flame

# ---------------------------------------------------------------- loops played from scene objects
# TV: a little loopable jingle over a soft hiss.
tvparts=()
i=0
for pitch in %3 %10 %7 %10 %5 %12 %10 %7; do
    blip "$WORK/tv$i.wav" 0.2 square "$pitch" -14
    tvparts+=("$WORK/tv$i.wav")
    i=$((i + 1))
done
join "$WORK/tvtune.wav" "${tvparts[@]}"
tone "$WORK/tvhiss.wav" 1.6 whitenoise gain -8 highpass 4000 gain -30
mix "$WORK/tv.wav" "$WORK/tvtune.wav" "$WORK/tvhiss.wav"
finish "$WORK/tv.wav" Stream/tv

# Vacuum cleaner: a loopable motor whine over rushing air.
tone "$WORK/vacair.wav" 2 pinknoise gain -8 highpass 300 lowpass 3000
tone "$WORK/vacmotor.wav" 2 sawtooth 210 gain -12 lowpass 900
mix "$WORK/vac.wav" "$WORK/vacair.wav" "$WORK/vacmotor.wav"
finish "$WORK/vac.wav" Stream/vacuum_edited

# ---------------------------------------------------------------- background music
# A 16 s chiptune loop at 120 bpm: eight bars over C Am F G, twice; square lead, triangle bass,
# soft noise hats on the off-beats. Every note fits its eighth exactly, so the loop is seamless.
EIGHTH=0.25
# Lead, one pitch per eighth ("r" rests).
LEAD=(%3 r %7 %10 %12 %10 %7 r
    %12 r %10 %7 %3 %5 %7 r
    %8 r %12 %15 %12 %8 %5 r
    %10 %7 %5 %2 %5 %7 %10 r
    %15 r %12 %10 %12 %15 %17 r
    %12 r %15 %12 %10 %7 %3 r
    %8 %12 %15 %12 %8 %5 %8 r
    %10 r %7 r %5 %2 %-2 r)
# Bass, one root per quarter: C C Am Am F F G G per bar pair.
BASS_BAR=(%-21 %-21 %-21 %-21  %-24 %-24 %-24 %-24  %-28 %-28 %-28 %-28  %-26 %-26 %-26 %-26)
render_track() {
    local name=$1 wave=$2 gain=$3 length=$4
    shift 4
    local parts=() i=0
    for pitch in "$@"; do
        local file="$WORK/$name-$i.wav"
        if [ "$pitch" = r ]; then
            silence "$file" "$length"
        else
            tone "$file" "$length" "$wave" "$pitch" fade q 0.005 "$length" 0.06 gain "$gain"
        fi
        parts+=("$file")
        i=$((i + 1))
    done
    join "$WORK/$name.wav" "${parts[@]}"
}
render_track lead square -14 "$EIGHTH" "${LEAD[@]}"
render_track bass triangle -6 0.5 "${BASS_BAR[@]}" "${BASS_BAR[@]}"
tone "$WORK/hat.wav" 0.05 whitenoise gain -8 highpass 6000 fade q 0.001 0.05 0.045 gain -20
silence "$WORK/hatrest.wav" 0.2
silence "$WORK/hatpre.wav" 0.25
hats=()
for _ in $(seq 32); do hats+=("$WORK/hatpre.wav" "$WORK/hat.wav" "$WORK/hatrest.wav"); done
join "$WORK/hats.wav" "${hats[@]}"
mix "$WORK/music.wav" "$WORK/lead.wav" "$WORK/bass.wav" "$WORK/hats.wav"
"${SOX[@]}" "$WORK/music.wav" -C 3 "$OUT/Music/BgMusic.ogg" trim 0 16 norm -4

echo "make-sounds: wrote $(find "$OUT" -name '*.wav' -o -name '*.ogg' | wc -l) clips under $OUT"
