#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing, and the web
# build's browser test's one npm package (web/package-lock.json) when it is missing.
# Runs `apt-get update` at most once, and only when something has to be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  # The include-order check run by CTest.
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  # The loopback HTTPS server of the tests: OpenSSL, and the command that makes its certificates.
  libssl-dev openssl
  mono-mcs mono-runtime
  # The fuzz targets (./lumora fuzz, and briefly in ./lumora test): Clang and its libFuzzer runtime;
  # lld links the Clang sanitizer tree.
  clang libclang-rt-14-dev lld
  # The window program: GL ES 3 through EGL and GLFW, text from stb_truetype and a font with
  # Chinese, sound through OpenAL.
  libglfw3-dev libgles-dev libegl-dev libstb-dev fonts-wqy-microhei libopenal-dev
  # Window tests without a display: a virtual X server with Mesa's software GL.
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # The web build (emscripten with its own GLFW, WebGL and OpenAL; node-acorn for its optimiser)
  # and its font subset (pyftsubset), and the browser its test drives.
  emscripten node-acorn fonttools chromium
)
# Node.js and npm may come from elsewhere than Debian (a newer Node.js carries its own npm, which
# Debian's npm would conflict with): only what is missing as a command is installed.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# playwright-core for the browser test, at the version the lock file names (it drives Debian's
# chromium; it downloads no browser of its own).
wanted=$(node -p "require('./web/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('./web/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$wanted" != "$have" ]; then
  echo "setup: installing playwright-core $wanted for the browser test"
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
