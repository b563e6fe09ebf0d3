#include "jpeg.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <jpeglib.h>
#include <unistd.h>

#include "ficheros.h"
#include "lgbmp.h"
#include "libfun.h"

// libjpeg returns through longjmp: the functions that call it (Decodificar,
// Codificar) hold no object with a destructor, so nothing is skipped; what must
// be freed belongs to their callers or to libjpeg's own pools.

namespace {

struct ErrorJpeg {
    jpeg_error_mgr base;
    std::jmp_buf salto;
};

[[noreturn]] void SalirConError(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJpeg*>(c->err)->salto, 1); }

// Level −1 is a warning about the data (premature end, corrupt entropy data):
// treated as an error. Trace messages are dropped.
void AvisoComoError(j_common_ptr c, int nivel) {
    if (nivel < 0) SalirConError(c);
}

void SinMensajes(j_common_ptr) {}

jpeg_error_mgr* ErrorQueVuelve(ErrorJpeg* e) {
    jpeg_error_mgr* base = jpeg_std_error(&e->base);
    base->error_exit = SalirConError;
    base->emit_message = AvisoComoError;
    base->output_message = SinMensajes;
    return base;
}

bool TamanoAdmitido(JDIMENSION ancho, JDIMENSION alto) {
    return ancho > 0 && alto > 0 && ancho <= MAX_LADO_BMP && alto <= MAX_LADO_BMP &&
           int64_t{ancho} * alto <= MAX_PIXELES_BMP;
}

// Where the decoded rows go. Empezar is told the size and the channels (1 grey,
// 3 colour) before the first row; a false answer from either stops the decoding.
class SalidaFilas {
public:
    virtual ~SalidaFilas() = default;
    virtual bool Empezar(int ancho, int alto, int canales) = 0;
    virtual bool Fila(const unsigned char* fila) = 0;
};

// What the caller wants of a colour file: its R, G, B, or only its grey levels
// (grey files always give their grey).
enum class Pixeles { Color, Gris };

enum class Orden { RGB, BGR };

// One CMYK row to R, G, B (or B, G, R). Adobe files store the inks inverted
// (255 = no ink), which makes each colour the product of its ink and black.
void CmykAColor(const unsigned char* cmyk, int ancho, bool invertido, Orden orden, unsigned char* salida) {
    for (int x = 0; x < ancho; ++x, cmyk += 4, salida += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!invertido) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        const auto r = static_cast<unsigned char>((c * k + 127) / 255);
        const auto g = static_cast<unsigned char>((m * k + 127) / 255);
        const auto b = static_cast<unsigned char>((y * k + 127) / 255);
        salida[0] = orden == Orden::RGB ? r : b;
        salida[1] = g;
        salida[2] = orden == Orden::RGB ? b : r;
    }
}

bool Decodificar(std::FILE* fichero, Pixeles pixeles, SalidaFilas* salida) {
    jpeg_decompress_struct cinfo;
    ErrorJpeg error;
    cinfo.err = ErrorQueVuelve(&error);
    if (setjmp(error.salto)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, fichero);
    jpeg_read_header(&cinfo, TRUE);
    if (!TamanoAdmitido(cinfo.image_width, cinfo.image_height)) SalirConError(reinterpret_cast<j_common_ptr>(&cinfo));
    const bool gris = cinfo.jpeg_color_space == JCS_GRAYSCALE || pixeles == Pixeles::Gris;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // A colour file's grey is its luminance, which libjpeg gives without decoding
    // the colour. CMYK has none: its colours are made and their grey taken as the
    // bitmap loader takes it.
    cinfo.out_color_space = cmyk ? JCS_CMYK : gris ? JCS_GRAYSCALE : JCS_RGB;
    // The fast integer transform and plain chroma upsampling: a scan is read for
    // its dark marks, and these take about a third off a colour page's reading
    // (bench/reconocer_bench.cpp).
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    const auto ancho = static_cast<int>(cinfo.output_width);
    const auto reservar = [&](JDIMENSION bytes) {
        return (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, bytes, 1);
    };
    JSAMPARRAY fila = reservar(cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components));
    JSAMPARRAY color = cmyk ? reservar(cinfo.output_width * 3) : fila;
    JSAMPARRAY salidaFila = cmyk && gris ? reservar(cinfo.output_width) : color;
    bool seguir = salida->Empezar(ancho, static_cast<int>(cinfo.output_height), gris ? 1 : 3);
    while (seguir && cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, fila, 1);
        if (cmyk) CmykAColor(fila[0], ancho, cinfo.saw_Adobe_marker, gris ? Orden::BGR : Orden::RGB, color[0]);
        if (cmyk && gris) GrisesBgr(color[0], 3, ancho, salidaFila[0]);
        seguir = salida->Fila(salidaFila[0]);
    }
    if (seguir) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return seguir;
}

struct CerrarFichero {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichero = std::unique_ptr<std::FILE, CerrarFichero>;

bool DecodificarRuta(const char* ruta, Pixeles pixeles, SalidaFilas* salida) {
    Fichero f(AbrirFichero(ruta, "rb"));
    return f && Decodificar(f.get(), pixeles, salida);
}

class SalidaMemoria : public SalidaFilas {
public:
    explicit SalidaMemoria(TImagenJpeg* imagen) : imagen_(imagen) {}
    bool Empezar(int ancho, int alto, int canales) override {
        bytesFila_ = static_cast<size_t>(ancho) * static_cast<size_t>(canales);
        try {
            imagen_->pixeles.resize(bytesFila_ * static_cast<size_t>(alto));
        } catch (const std::bad_alloc&) {
            return false;
        }
        imagen_->ancho = ancho;
        imagen_->alto = alto;
        imagen_->canales = canales;
        return true;
    }
    bool Fila(const unsigned char* fila) override {
        std::memcpy(imagen_->pixeles.data() + bytesFila_ * filas_++, fila, bytesFila_);
        return true;
    }

private:
    TImagenJpeg* imagen_;
    size_t bytesFila_ = 0;
    size_t filas_ = 0;
};

// Uncompressed BMP, 40-byte header, rows top-down (negative height); 8-bit
// files carry a 256-level grey palette.
class SalidaBmp : public SalidaFilas {
public:
    explicit SalidaBmp(std::FILE* f) : f_(f) {}
    bool Empezar(int ancho, int alto, int canales) override {
        bytesFila_ = static_cast<size_t>(ancho) * static_cast<size_t>(canales);
        relleno_ = (4 - bytesFila_ % 4) % 4;
        const uint32_t paleta = canales == 1 ? 256 : 0;
        const uint64_t datos = uint64_t{bytesFila_ + relleno_} * static_cast<uint64_t>(alto);
        unsigned char cab[54];
        PonerCabeceraBmp({.ancho = ancho,
                          .alto = -alto,
                          .bits = static_cast<uint16_t>(canales * 8),
                          .tamBloque = static_cast<uint32_t>(datos),
                          .entradasPaleta = paleta,
                          .coloresUsados = paleta,
                          .pixelesMetro = 2835},  // 72 dpi, as most writers put
                         cab);
        if (std::fwrite(cab, 1, sizeof cab, f_) != sizeof cab) return false;
        for (uint32_t g = 0; g < paleta; ++g) {
            const unsigned char entrada[4] = {static_cast<unsigned char>(g), static_cast<unsigned char>(g),
                                              static_cast<unsigned char>(g), 0};
            if (std::fwrite(entrada, 1, 4, f_) != 4) return false;
        }
        return true;
    }
    bool Fila(const unsigned char* fila) override {
        static const unsigned char ceros[3] = {};
        return std::fwrite(fila, 1, bytesFila_, f_) == bytesFila_ &&
               std::fwrite(ceros, 1, relleno_, f_) == relleno_;
    }

private:
    std::FILE* f_;
    size_t bytesFila_ = 0;
    size_t relleno_ = 0;
};

// libjpeg destination that appends the encoded bytes to a vector owned by the
// caller; no memory for them is a libjpeg error.
struct DestinoVector {
    jpeg_destination_mgr base;
    std::vector<unsigned char>* salida;
    unsigned char bloque[65536];
};

DestinoVector* Destino(j_compress_ptr c) { return reinterpret_cast<DestinoVector*>(c->dest); }

void IniciarDestino(j_compress_ptr c) {
    DestinoVector* d = Destino(c);
    d->base.next_output_byte = d->bloque;
    d->base.free_in_buffer = sizeof d->bloque;
}

bool Volcar(j_compress_ptr c, size_t n) {
    DestinoVector* d = Destino(c);
    try {
        d->salida->insert(d->salida->end(), d->bloque, d->bloque + n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

boolean VaciarDestino(j_compress_ptr c) {
    if (!Volcar(c, sizeof Destino(c)->bloque)) SalirConError(reinterpret_cast<j_common_ptr>(c));
    IniciarDestino(c);
    return TRUE;
}

void TerminarDestino(j_compress_ptr c) {
    if (!Volcar(c, sizeof Destino(c)->bloque - Destino(c)->base.free_in_buffer))
        SalirConError(reinterpret_cast<j_common_ptr>(c));
}

bool Codificar(const unsigned char* pixeles, int ancho, int alto, int bytesFila, int canales, int calidad,
               bool sinSubmuestreo, int ppp, DestinoVector* destino) {
    jpeg_compress_struct cinfo;
    ErrorJpeg error;
    cinfo.err = ErrorQueVuelve(&error);
    if (setjmp(error.salto)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    destino->base.init_destination = IniciarDestino;
    destino->base.empty_output_buffer = VaciarDestino;
    destino->base.term_destination = TerminarDestino;
    cinfo.dest = &destino->base;
    cinfo.image_width = static_cast<JDIMENSION>(ancho);
    cinfo.image_height = static_cast<JDIMENSION>(alto);
    cinfo.input_components = canales;
    cinfo.in_color_space = canales == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, calidad, TRUE);
    if (ppp > 0) {
        cinfo.density_unit = 1;  // dots per inch
        cinfo.X_density = cinfo.Y_density = static_cast<UINT16>(ppp);
    }
    if (sinSubmuestreo) {
        for (int i = 0; i < cinfo.num_components; ++i) {
            cinfo.comp_info[i].h_samp_factor = 1;
            cinfo.comp_info[i].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the rows it is given.
        auto* fila = const_cast<JSAMPLE*>(pixeles + static_cast<size_t>(cinfo.next_scanline) * static_cast<size_t>(bytesFila));
        jpeg_write_scanlines(&cinfo, &fila, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool LeerJpeg(const char* ruta, TImagenJpeg* imagen) {
    SalidaMemoria salida(imagen);
    if (DecodificarRuta(ruta, Pixeles::Color, &salida)) return true;
    *imagen = TImagenJpeg();
    return false;
}

namespace {

// Writes the bitmap of the JPEG `origen` into `f`, the file `destino` open for
// writing, and closes it; on failure removes `destino`. A null `f` (the file
// could not be opened) is a failure to write, and nothing is removed.
bool EscribirBmp(const char* origen, Fichero f, const char* destino, bool* noEscrito) {
    if (noEscrito) *noEscrito = !f;
    if (!f) return false;
    std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);  // rows of a page go out in a few large writes
    SalidaBmp salida(f.get());
    const bool leido = DecodificarRuta(origen, Pixeles::Gris, &salida);
    const bool escrito = !std::ferror(f.get()) && std::fclose(f.release()) == 0;
    if (noEscrito) *noEscrito = !escrito;
    if (!(leido && escrito)) std::remove(destino);
    return leido && escrito;
}

// A new file `prefijo` + six random characters, open for writing; *ruta names it
// (or the name tried, which glibc's mkstemp leaves in its template). Null on failure.
Fichero CrearNuevo(const char* prefijo, std::string* ruta) {
    *ruta = std::string(prefijo) + "XXXXXX";
    const int fd = ::mkstemp(ruta->data());
    if (fd < 0) return nullptr;
    Fichero f(::fdopen(fd, "wb"));
    if (!f) {
        ::close(fd);
        ::unlink(ruta->c_str());
    }
    return f;
}

}  // namespace

bool JpegABmp(const char* origen, const char* destino, bool* noEscrito) {
    return EscribirBmp(origen, Fichero(AbrirFichero(destino, "wb")), destino, noEscrito);
}

bool LeerComoBmp(const char* escaneo, const char* prefijo, const std::function<void(const char*)>& leer,
                 std::string* temporal, bool* noEscrito) {
    temporal->clear();
    if (noEscrito) *noEscrito = false;
    if (!EsFichJPG(escaneo)) {
        leer(escaneo);
        return true;
    }
    Fichero f = CrearNuevo(prefijo, temporal);
    if (!EscribirBmp(escaneo, std::move(f), temporal->c_str(), noEscrito)) return false;
    leer(temporal->c_str());
    std::remove(temporal->c_str());
    return true;
}

bool EscribirJpeg(const char* ruta, const unsigned char* pixeles, int ancho, int alto, int bytesFila, int canales,
                  int calidad, bool sinSubmuestreo, int ppp) {
    if (!pixeles || ancho <= 0 || alto <= 0 || (canales != 1 && canales != 3) ||
        int64_t{bytesFila} < int64_t{ancho} * canales ||
        calidad < 1 || calidad > 100)
        return false;
    std::vector<unsigned char> bytes;
    auto destino = std::make_unique<DestinoVector>();
    destino->salida = &bytes;
    if (!Codificar(pixeles, ancho, alto, bytesFila, canales, calidad, sinSubmuestreo, ppp, destino.get()))
        return false;
    return !EscribirFicheroAtomico(ruta, bytes.data(), bytes.size());
}
