#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Runs `apt-get update` at most once, and only when something has to be installed.
set -euo pipefail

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
  # The window program: GL ES 3 through EGL and GLFW, text from stb_truetype and a font with
  # Chinese, sound through OpenAL.
  libglfw3-dev libgles-dev libegl-dev libstb-dev fonts-wqy-microhei libopenal-dev
  # Window tests without a display: a virtual X server with Mesa's software GL.
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
