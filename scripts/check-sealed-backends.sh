#!/usr/bin/env bash
# Bullet, GL (libepoxy), OpenAL and libsndfile may be included only inside their backend folders (and the
# tests of those folders); the build links them PRIVATE there. SDL (and SDL2_image) is reached only from the
# platform and application layers, so a port swaps those. Lists every include that breaks a seal.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](btBulletDynamicsCommon\.h|btBulletCollisionCommon\.h|Bullet[A-Za-z]*/|LinearMath/|bullet/|epoxy/|GL/|GLES[0-9]*/|AL/|al\.h|alc\.h|sndfile\.h|sndfile\.hh)'
backends='^(engine|tests/engine)/(physics/bullet|render/gl|audio/openal|audio/sndfile)/'
found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$pattern" \
  engine game apps tools tests bench 2>/dev/null | grep -vE "$backends" || true)
if [ -n "$found" ]; then
  echo "a backend library is included outside its backend folder:"
  echo "$found"
  exit 1
fi
sdl='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[A-Za-z0-9_]*\.h|SDL2/)'
sdl_found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$sdl" \
  engine game 2>/dev/null | grep -vE '^engine/(platform|app)/' || true)
if [ -n "$sdl_found" ]; then
  echo "SDL is included outside engine/platform and engine/app:"
  echo "$sdl_found"
  exit 1
fi
echo "backends sealed"
