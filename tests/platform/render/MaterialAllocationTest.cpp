// Its own test program: it replaces the global operator new to count heap allocations.
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<size_t> allocations{0};

}  // namespace

// GCC sees the free() of a pointer that came from operator new once the replacements inline into
// each other, and takes this standard pairing for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t Allocations() { return allocations.load(std::memory_order_relaxed); }

// A pooled object that was made during warm-up but never used wakes in a warm frame: its
// renderer's first colour must not allocate, nor must the hit flash's first emission colour.
TEST(MaterialAllocations, APooledRendererWakesAndFlashesWithoutTheHeap) {
    World world;
    GameObject& used = world.CreateObject("Used");
    used.AddComponent<MeshRenderer>();
    GameObject& spare = world.CreateObject("Spare");
    spare.SetActive(false);
    MeshRenderer& renderer = spare.AddComponent<MeshRenderer>();
    world.Step(kFrame);
    used.SetActive(false);
    used.SetActive(true);  // the world's own lists have grown for one wake

    const size_t before = Allocations();
    spare.SetActive(true);
    renderer.GetMaterial().SetColor("_EmissionColor", Color::Red());
    renderer.GetMaterial().SetColor("_EmissionColor", Color::Clear());
    renderer.GetMaterial().SetFloat("_Glow", 0.5f);
    EXPECT_EQ(Allocations() - before, 0u);
    EXPECT_TRUE(renderer.GetMaterial().HasColor(MeshRenderer::kBaseColor));
}

TEST(MaterialAllocations, NamesBeyondTheInlineOnesAreKeptToo) {
    Material material;
    for (size_t i = 0; i < Material::kInlineValues + 3; ++i) {
        material.SetColor("_Color" + std::to_string(i), Color(static_cast<float>(i), 0.0f, 0.0f, 1.0f));
        material.SetFloat("_Float" + std::to_string(i), static_cast<float>(i));
    }
    material.SetColor("_Color1", Color::White());  // overwritten in place, inline
    material.SetFloat("_Float5", -1.0f);           // and beyond
    EXPECT_EQ(material.GetColor("_Color1"), Color::White());
    EXPECT_EQ(material.GetColor("_Color6").r, 6.0f);
    EXPECT_EQ(material.GetFloat("_Float5"), -1.0f);
    EXPECT_EQ(material.GetFloat("_Float0"), 0.0f);
    EXPECT_FALSE(material.HasColor("_Color7"));
    EXPECT_EQ(material.GetFloat("_Missing", 2.0f), 2.0f);
}

}  // namespace
}  // namespace Lumora
