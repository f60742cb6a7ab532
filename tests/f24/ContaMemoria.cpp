/*
 * Replaces the global operator new and delete with malloc and free wrappers that keep atomic
 * counts: bytes live now, the highest live count, and bytes allocated since Inizia. Each block
 * counts as the size malloc_usable_size reports, so allocation and release add and subtract the
 * same amount. Finisci reports the peak above the base recorded by Inizia, and the total
 * allocated.
 */
#include "ContaMemoria.h"

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_vivi{0};
std::atomic<std::size_t> g_picco{0};
std::atomic<std::size_t> g_allocati{0};
std::size_t g_base = 0;

void* Alloca(std::size_t n) {
    // A request of zero bytes asks malloc for one, so operator new never treats a zero size as
    // failure.
    void* p = std::malloc(n ? n : 1);
    if (!p) return nullptr;
    const std::size_t dimensione = malloc_usable_size(p);
    g_allocati += dimensione;
    const std::size_t vivi = g_vivi += dimensione;
    std::size_t picco = g_picco.load();
    // Raises the peak only while the new live count is higher. A failed compare_exchange_weak
    // reloads picco and retries.
    while (vivi > picco && !g_picco.compare_exchange_weak(picco, vivi)) {
    }
    return p;
}

void Libera(void* p) {
    if (!p) return;
    // Subtracts the same usable size that Alloca added for this block.
    g_vivi -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

namespace ContaMemoria {

void Inizia() {
    g_base = g_vivi.load();
    g_picco = g_base;
    g_allocati = 0;
}

Misura Finisci() {
    return {g_picco.load() - g_base, g_allocati.load()};
}

}  // namespace ContaMemoria

void* operator new(std::size_t n) {
    if (void* p = Alloca(n)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t n) {
    if (void* p = Alloca(n)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Alloca(n);
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Alloca(n);
}

void operator delete(void* p) noexcept {
    Libera(p);
}

void operator delete[](void* p) noexcept {
    Libera(p);
}

void operator delete(void* p, std::size_t) noexcept {
    Libera(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    Libera(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    Libera(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Libera(p);
}
